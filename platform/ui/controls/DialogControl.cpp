/*
 * Answers 0 to every message for controls that don't override Message.
 */
#include "controls/DialogControl.h"

LRESULT DialogControl::Message(UINT, WPARAM, LPARAM)
{
    return 0;
}
