#pragma once
// The audience-measurement service of the phone build has nothing to
// start on this platform; its start-up only says so, once per process.

namespace cubedig::AudienceMeasurement {

void Start();

}  // namespace cubedig::AudienceMeasurement
