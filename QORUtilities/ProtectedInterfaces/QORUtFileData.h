/// @file
/// The description of one document file as the applications list it to the user: its name, where
/// it lies (a path on disc or a collaborative space), its owner, its configuration, the host
/// application version that wrote it, and when it was created or modified.
#pragma once

#include "PLXBaseUnknown.h"
#include "PLXUnicodeString.h"
#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUtFileData : public PLXBaseUnknown {
 public:
  /// Every number 0, every text empty.
  QORUtFileData();
  QORUtFileData(const QORUtFileData& iOther);
  QORUtFileData& operator=(const QORUtFileData& iOther);
  ~QORUtFileData() override;

  /// The description: "Modified  \<date\>  by  \<owner\>  at  \<path on disc\>", or "\.\..  in
  /// \<space\>" when the path on disc is empty. Replaces what oText held.
  virtual void GetFullUserDescription(PLXUnicodeString& oText) const;
  /// The date: "\<month name\> \<day\> \<hour\>:\<minute\>  \<year\>" ("Mar 5 14:7  1999"); a month
  /// outside 1 to 12 gives two spaces in place of its name. Replaces what oText held.
  void GetCreatedModifiedDate(PLXUnicodeString& oText) const;

  void SetMonth(int iMonth) { _month = iMonth; }
  void SetDay(int iDay) { _day = iDay; }
  void SetHour(int iHour) { _hour = iHour; }
  void SetMinute(int iMinute) { _minute = iMinute; }
  void SetYear(int iYear) { _year = iYear; }
  void SetConfigID(int iConfigID) { _configID = iConfigID; }
  void SetConfigName(const PLXUnicodeString& iName) { _configName = iName; }
  void SetOwner(const PLXUnicodeString& iOwner) { _owner = iOwner; }
  void SetFileName(const PLXUnicodeString& iFileName) { _fileName = iFileName; }
  void SetPathOnDisc(const PLXUnicodeString& iPath) { _pathOnDisc = iPath; }
  void SetCollabSpaceName(const PLXUnicodeString& iName) { _collabSpaceName = iName; }
  void SetCorvexVersion(const PLXUnicodeString& iVersion) { _corvexVersion = iVersion; }

  void GetConfigID(int& oConfigID) const { oConfigID = _configID; }
  void GetConfigName(PLXUnicodeString& oName) const { oName = _configName; }
  void GetOwner(PLXUnicodeString& oOwner) const { oOwner = _owner; }
  void GetFileName(PLXUnicodeString& oFileName) const { oFileName = _fileName; }
  void GetPathOnDisc(PLXUnicodeString& oPath) const { oPath = _pathOnDisc; }
  void GetCollabSpaceName(PLXUnicodeString& oName) const { oName = _collabSpaceName; }
  void GetCorvexVersion(PLXUnicodeString& oVersion) const { oVersion = _corvexVersion; }

 private:
  int _month = 0;
  int _day = 0;
  int _hour = 0;
  int _minute = 0;
  int _year = 0;
  int _configID = 0;
  PLXUnicodeString _configName;
  PLXUnicodeString _owner;
  PLXUnicodeString _fileName;
  PLXUnicodeString _pathOnDisc;
  PLXUnicodeString _collabSpaceName;
  PLXUnicodeString _corvexVersion;
};
