// Enters the triangulator's BOA pair in the platform's dictionary; part of the module's load
// sequence, not exported.
#pragma once

// Enters (QORUtTriangulatorImpl, QORIUtTriangulator) with its factory, building the class's
// meta object on the way. Called once, at load.
void QORUtEnterTriangulatorInDictionary();
