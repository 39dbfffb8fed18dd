/*
 * Keeps the numeric locale at "C" until the object is destroyed.
 */
#include "QORUtScopedNumericLocaleChanger.h"

#include <clocale>

QORUtScopedNumericLocaleChanger::QORUtScopedNumericLocaleChanger()
    : QORUtScopedLocaleChanger(LC_NUMERIC, "C") {}
