// Section orders and the phaze machine.
#pragma once

namespace tarvik {

// The ship can reach the section by radio, or sees it.
int ship_to_air_contact(int ship, int s);

}  // namespace tarvik
