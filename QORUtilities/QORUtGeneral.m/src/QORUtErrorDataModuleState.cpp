/*
 * Supplies the constant texts and publishes them while the module state lives.
 */
#include "QORUtErrorDataModuleState.h"

QORUtErrorDataTexts::QORUtErrorDataTexts()
    : _plxCatalogPrefix("PLX"),
      _redirectCatalog("QORPLXTopologicalOperators"),
      _redirectMessageKey("TopOpMoveMessageFromPLX"),
      _redirectPrefix("QORPLX") {}

QORUtErrorDataModuleState::QORUtErrorDataModuleState() { mCurrent = &_texts; }

QORUtErrorDataModuleState::~QORUtErrorDataModuleState() {
  // Texts made current by another instance stay current.
  if (mCurrent == &_texts) mCurrent = nullptr;
}
