/*
 * Supplies the SDK key compiled into the program and checks a key's length and characters.
 */
#include "platform/ads/ad_sdk_key.h"

#include <algorithm>
#include <cctype>

#ifndef DW_AD_SDK_KEY
#error "DW_AD_SDK_KEY comes from the build (platform/CMakeLists.txt)"
#endif

namespace dw::platform {

std::string_view builtInAdSdkKey() { return DW_AD_SDK_KEY; }

bool isWellFormedAdSdkKey(std::string_view key) {
  // isalnum is undefined for negative char values, hence the cast.
  return key.size() == 86 && std::all_of(key.begin(), key.end(), [](char c) {
           return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
         });
}

}  // namespace dw::platform
