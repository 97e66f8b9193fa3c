#include "core/class_file.h"

namespace tarvik {

void read_all_classes() { }  // TODO: not built yet

}  // namespace tarvik
