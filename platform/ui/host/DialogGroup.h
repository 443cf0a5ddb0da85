// The group of a control: the controls that the arrow keys move among and
// whose auto radio buttons uncheck one another.
#pragma once

#include <cstddef>
#include <vector>

class DialogControl;

// Controls first up to, but not including, end in template order.
struct ControlRange {
    std::size_t first;
    std::size_t end;
};

// The group of controls[index]: from the nearest control at or before it
// that has WS_GROUP (or the first control) up to the next control with
// WS_GROUP (or the end).
ControlRange GroupOf(const std::vector<DialogControl*>& controls, std::size_t index);
