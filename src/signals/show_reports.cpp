#include "signals/show_reports.h"

#include "core/text/message.h"

namespace tarvik {

// TODO: not built yet
void start_report(int ship) {
    start_overlay();
    p_name(static_cast<i16>(ship));
    end_sentence();
}

void report_position(int, int) {}  // TODO: not built yet

}  // namespace tarvik
