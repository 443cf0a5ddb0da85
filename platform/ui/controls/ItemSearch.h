// Searching and ordering the items of list boxes and combo boxes, on their
// Shift-JIS texts.
#pragma once

#include <string>
#include <vector>

// CB_FINDSTRING and LB_FINDSTRING: the first item, after start and
// wrapping round to start itself last, whose text begins with prefix,
// ignoring the case of Latin letters; start -1 (or any index outside the
// list) searches from the top. Gives -1 when no item matches.
int FindItemByPrefix(const std::vector<std::string>& items, int start, const std::string& prefix);

// Ordering of sorted lists: Latin letters without regard to case, then
// byte order.
bool ItemLess(const std::string& a, const std::string& b);

// Where a sorted list inserts text: after every item that is not greater.
int SortedInsertPosition(const std::vector<std::string>& items, const std::string& text);
