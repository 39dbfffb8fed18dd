/// @file
/// A named repository of typed values kept in the user's settings folder: the common part of the
/// setting and preference repositories. Values live in memory once the repository is open; writes
/// change the memory and SaveRepository puts every changed attribute into the settings database
/// in one transaction, so a save is whole or not at all, and two processes may save at once.
#pragma once

#include <string>
#include <vector>

#include "PLXBaseUnknown.h"
#include "PLXString.h"

class PLXSysSettingsDatabase;
struct PLXSysRepositoryRegistry;

/// The type of the values an attribute holds.
enum PLXSysAttrType_e {
  PLXSysAttrNone = 0,
  PLXSysAttrInt = 1,
  PLXSysAttrDouble = 2,
  PLXSysAttrString = 3
};

class ExportedByPLXPlatform PLXSysRepository : public PLXBaseUnknown {
 public:
  PLXSysRepository(const PLXSysRepository&) = delete;
  PLXSysRepository& operator=(const PLXSysRepository&) = delete;

  /// Reads up to iCount values of the attribute iName into oValues and returns how many were
  /// read: 0 when the attribute is absent or holds values of another type (an attribute written
  /// as text is not an int). oValues beyond the count read are left unchanged.
  int ReadAttr(const char* iName, int* oValues, int iCount) const;
  int ReadAttr(const char* iName, double* oValues, int iCount) const;
  int ReadAttr(const char* iName, PLXString* oValues, int iCount) const;
  /// The first text of iName: 1 when there is one, else 0 and oValue unchanged.
  int ReadAttr(const char* iName, PLXString& oValue) const;

  /// Replaces the attribute iName by the iCount values given, in memory, and returns the count
  /// written; 0, with nothing changed, for a null or empty name, a null buffer or a count below
  /// 1. The attribute takes the type of the values.
  int WriteAttr(const char* iName, const int* iValues, int iCount);
  int WriteAttr(const char* iName, const double* iValues, int iCount);
  int WriteAttr(const char* iName, const PLXString* iValues, int iCount);
  int WriteAttr(const char* iName, const PLXString& iValue);

  /// Removes the attribute iName; 1 when it was there.
  int RemoveAttr(const char* iName);

  /// The names of the attributes, in byte order.
  std::vector<std::string> GetAttrNames() const;
  /// The type and count of the values of iName; PLXSysAttrNone and 0 when it is absent.
  PLXSysAttrType_e GetAttrType(const char* iName, int* oCount = nullptr) const;

  /// Writes every attribute changed since the last save into the database in one transaction and
  /// returns 0; on failure returns -1, keeps the changes in memory for a later save and leaves the
  /// database as it was. iFileName must be null: the repository has one place only.
  int SaveRepository(const char* iFileName = nullptr);

  /// Starts a write transaction that lasts until the next SaveRepository (or CancelUpdate), and
  /// reads the repository again from the database inside it, so that a read, change and save
  /// sees and keeps what other processes saved meanwhile. Attributes changed in memory and not
  /// yet saved keep their values. 0 on success, -1 when the transaction could not be started.
  int BeginUpdate();
  /// Ends the transaction of BeginUpdate without writing; the memory keeps its values.
  void CancelUpdate();

  /// The repository's name.
  const std::string& GetName() const { return _name; }

  /// As for every component; when the last caller's reference goes, an update left open is
  /// cancelled, so that no write lock outlives its users.
  unsigned long Release() override;

  /// Why the last open or save of a repository on this thread failed, in words for a user; empty
  /// after a success.
  static std::string GetLastErrorText();

  /// The platform's own view of the values; opaque to callers.
  struct Attribute;
  struct Contents;

 protected:
  PLXSysRepository(int iStore, std::string iName, std::string iDatabasePath);
  ~PLXSysRepository() override;

  /// The repository iName of the store iStore, opened in the database of the user's settings
  /// folder, with one reference for the caller; null (and GetLastErrorText set) when it cannot be
  /// opened. One process shares one object per store and name while it is held.
  /// iCreate makes the object of the caller's class.
  using Creator = PLXSysRepository* (*)(int iStore, std::string iName, std::string iDatabasePath);
  static PLXSysRepository* Open(int iStore, const char* iName, Creator iCreate);

 private:
  friend struct PLXSysRepositoryRegistry;

  bool Load();
  /// Gives back the reference of the process's table of repositories.
  void ReleaseFromRegistry();
  /// Reads the repository again, keeping the changes not saved yet.
  bool Reread(std::string& oError);
  /// Rereads when another connection committed since the repository was read.
  bool RereadIfChanged(std::string& oError);
  /// Checks a repository taken again from idle against the database before a read.
  void EnsureFresh() const;
  int Write(const char* iName, Attribute iAttribute);

  const int _store;
  const std::string _name;
  const std::string _databasePath;
  Contents* _contents = nullptr;
  PLXSysSettingsDatabase* _database = nullptr;
  bool _inUpdate = false;
  /// The process's table of repositories holds a reference of its own.
  bool _inRegistry = false;
};
