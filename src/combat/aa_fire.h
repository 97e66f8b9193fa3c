// Anti-aircraft fire.
#pragma once

namespace tarvik {

void conduct_AA_fire(int ship);

}  // namespace tarvik
