/// @file
/// The default implementation of QORIUtWorkbenchProperties that the components describing a
/// workbench derive from: the default command is "SelectHeader".
#pragma once

#include "PLXString.h"
#include "QORIUtWorkbenchProperties.h"
#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUtWorkbenchPropertiesAdapter : public QORIUtWorkbenchProperties {
 public:
  QORUtWorkbenchPropertiesAdapter();
  ~QORUtWorkbenchPropertiesAdapter() override;

  /// "SelectHeader".
  PLXString GetDefaultCommand() const override;
};
