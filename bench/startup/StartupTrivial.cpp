// A process that links nothing but the C runtime and returns from main: the floor of any start.
int main() { return 0; }
