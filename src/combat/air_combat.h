// Air sightings, air combat, attack runs and air reports.
#pragma once

namespace tarvik {

void send_air_loss_reports();

}  // namespace tarvik
