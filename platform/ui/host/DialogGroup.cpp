/*
 * Widens a one-control range back to a WS_GROUP control and forward until the next one; index must
 * be valid.
 */
#include "host/DialogGroup.h"

#include "controls/DialogControl.h"

ControlRange GroupOf(const std::vector<DialogControl*>& controls, std::size_t index)
{
    auto startsGroup = [&](std::size_t i) { return (controls[i]->Style() & WS_GROUP) != 0; };
    ControlRange range{index, index + 1};
    while (range.first > 0 && !startsGroup(range.first))
        --range.first;
    while (range.end < controls.size() && !startsGroup(range.end))
        ++range.end;
    return range;
}
