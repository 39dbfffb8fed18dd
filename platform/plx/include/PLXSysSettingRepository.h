/// @file
/// The user's setting repositories: named sets of typed values that other modules keep between
/// sessions, stored in the settings database of the user's settings folder.
#pragma once

#include "PLXSysRepository.h"

class ExportedByPLXPlatform PLXSysSettingRepository : public PLXSysRepository {
 public:
  /// The setting repository iName with one reference for the caller (Release it when done), or
  /// null when it cannot be opened (no settings folder, a file there that is not a settings
  /// database, a folder that cannot be written). iFlags is reserved and must be 0. The same name
  /// gives the same object while any reference to it is held.
  static PLXSysSettingRepository* GetRepository(const char* iName, int iFlags = 0);

 private:
  using PLXSysRepository::PLXSysRepository;
};
