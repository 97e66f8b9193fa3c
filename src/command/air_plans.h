// Air searches and strikes planned by the admiral.
#pragma once

namespace tarvik {

int get_air_search_dir(int t);

}  // namespace tarvik
