/// @file
/// The user's preference repositories: named sets of typed values the application keeps for the
/// user (such as the recently used files), stored beside the setting repositories but in a name
/// space of their own.
#pragma once

#include "PLXSysRepository.h"

class ExportedByPLXPlatform PLXSysPreferenceRepository : public PLXSysRepository {
 public:
  /// The preference repository iName with one reference for the caller, or null when it cannot
  /// be opened; as PLXSysSettingRepository::GetRepository.
  static PLXSysPreferenceRepository* GetPreferenceRepository(const char* iName);

 private:
  using PLXSysRepository::PLXSysRepository;
};
