#include "PLXTime.h"

#include <ctime>

int PLXGetCurrentTime(int* oSeconds, int* oMicroseconds) {
  if (!oSeconds || !oMicroseconds) return -1;
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) return -1;
  // Modular conversion: differences stay right across the 2038 wrap of a 32-bit count.
  *oSeconds = static_cast<int>(static_cast<long long>(now.tv_sec));
  *oMicroseconds = static_cast<int>(now.tv_nsec / 1000);
  return 0;
}
