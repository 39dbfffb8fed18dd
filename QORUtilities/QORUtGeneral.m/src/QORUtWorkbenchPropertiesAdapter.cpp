/*
 * Answers the query for a workbench's default command with the fixed text "SelectHeader", whatever
 * the object holds.
 */
#include "QORUtWorkbenchPropertiesAdapter.h"

QORUtWorkbenchPropertiesAdapter::QORUtWorkbenchPropertiesAdapter() = default;

QORUtWorkbenchPropertiesAdapter::~QORUtWorkbenchPropertiesAdapter() = default;

PLXString QORUtWorkbenchPropertiesAdapter::GetDefaultCommand() const { return "SelectHeader"; }
