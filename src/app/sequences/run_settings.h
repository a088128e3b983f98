/// What the sequences take from the settings store.
#pragma once

#include "platform/clock.h"
#include "platform/settings_store.h"
#include "vision/readings.h"

namespace app {

/// Every setting that is a number. It is a copy, so a worker may read it.
vision::ParameterMap NumericSettings(const platform::SettingsStore& settings);

/// Any number but 0 is on. One that is not finite counts as missing.
bool IsOn(const vision::ParameterMap& parameters, std::string_view key, bool whenMissing);

/// Stores the next "BatchID" and returns it.
int32_t RaiseBatchId(platform::SettingsStore& settings);

} // namespace app
