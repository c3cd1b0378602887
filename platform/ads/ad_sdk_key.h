#pragma once
// The ad mediation SDK key: a build setting (CMake cache variable DW_AD_SDK_KEY), never logged, shown or
// written anywhere. Code passes it straight from here to AdNetwork::setSdkKey.

#include <string_view>

namespace dw::platform {

/// The key this build was made with (a placeholder of the right form unless DW_AD_SDK_KEY was set).
std::string_view builtInAdSdkKey();

/// True when `key` has the form the network accepts: 86 characters of letters, digits, '-' and '_'.
bool isWellFormedAdSdkKey(std::string_view key);

}  // namespace dw::platform
