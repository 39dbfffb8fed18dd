/// @file
/// Typed access (int, double, string, bool) to the named values of one of the user's setting
/// repositories. An object opens its repository when it is made and saves it when it goes if
/// anything was written through it; the static operations read or write one value at once.
/// Absent values give a false result, never an exception.
#pragma once

#include "PLXUnicodeString.h"
#include "QORUtGeneralExport.h"

class PLXSysSettingRepository;

class ExportedByQORUtGeneral QORUtUserSettings {
 public:
  /// Opens the repository iRepositoryName; when it cannot be opened every operation gives false.
  explicit QORUtUserSettings(const PLXUnicodeString& iRepositoryName);
  /// The copy designates the same repository with its own reference and takes the dirty flag.
  QORUtUserSettings(const QORUtUserSettings& iOther);
  /// Saves this object's repository first when it was written to and is being replaced, so that
  /// no write is lost; then designates iOther's repository and takes its dirty flag.
  QORUtUserSettings& operator=(const QORUtUserSettings& iOther);
  /// Saves the repository when something was written through this object; a failed save is
  /// reported through the library's assertion.
  virtual ~QORUtUserSettings();

  /// Reads the value iName. True when the repository holds a value of that type under the name,
  /// and only then is the output written. A bool reads the stored int: true exactly when it is
  /// 1. A value stored as text is no int (false); an empty text is no value.
  bool GetSetting(const PLXUnicodeString& iName, int& oValue) const;
  bool GetSetting(const PLXUnicodeString& iName, double& oValue) const;
  bool GetSetting(const PLXUnicodeString& iName, PLXUnicodeString& oValue) const;
  bool GetSetting(const PLXUnicodeString& iName, bool& oValue) const;

  /// Writes the value iName into the repository in memory (saved when the object goes). False,
  /// with nothing written, for an empty name, an empty text or no open repository.
  bool SetSetting(const PLXUnicodeString& iName, const PLXUnicodeString& iValue);
  bool SetSetting(const PLXUnicodeString& iName, const int& iValue);
  bool SetSetting(const PLXUnicodeString& iName, const double& iValue);
  bool SetSetting(const PLXUnicodeString& iName, const bool& iValue);

  /// Opens the repository, reads as GetSetting does and releases it.
  static bool ReadOneSetting(const PLXUnicodeString& iRepositoryName, const PLXUnicodeString& iName,
                             int& oValue);
  static bool ReadOneSetting(const PLXUnicodeString& iRepositoryName, const PLXUnicodeString& iName,
                             double& oValue);
  static bool ReadOneSetting(const PLXUnicodeString& iRepositoryName, const PLXUnicodeString& iName,
                             PLXUnicodeString& oValue);
  static bool ReadOneSetting(const PLXUnicodeString& iRepositoryName, const PLXUnicodeString& iName,
                             bool& oValue);

  /// Opens the repository, writes and saves it at once; true only when the write and the save
  /// both succeeded.
  static bool WriteOneSetting(const PLXUnicodeString& iRepositoryName,
                              const PLXUnicodeString& iName, const PLXUnicodeString& iValue);
  static bool WriteOneSetting(const PLXUnicodeString& iRepositoryName,
                              const PLXUnicodeString& iName, const int& iValue);
  static bool WriteOneSetting(const PLXUnicodeString& iRepositoryName,
                              const PLXUnicodeString& iName, const double& iValue);
  static bool WriteOneSetting(const PLXUnicodeString& iRepositoryName,
                              const PLXUnicodeString& iName, const bool& iValue);

  /// The markers a numeric read starts from; a stored value equal to one is still a value.
  static constexpr int kNoIntValue = 987654321;
  static constexpr double kNoDoubleValue = 9876.54321;

 private:
  void SetDirty();
  static bool ValidateInput(const PLXUnicodeString& iName, const PLXUnicodeString& iValue);
  static bool ValidateInput(const PLXUnicodeString& iName);
  /// Saves the repository when it was written to; reports a failure through the assertion.
  void SaveIfDirty();

  bool _dirty = false;
  PLXSysSettingRepository* _repository = nullptr;
};
