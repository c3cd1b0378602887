#pragma once
// Names of the saved-state keys. Players' progress lives under these exact strings across app updates,
// so they never change; the defaults each read uses sit next to the reads.

#include <string_view>

namespace dw::game {

namespace saved_keys {

// Scrambled store, all 32-bit integers.
inline constexpr std::string_view StageLevel = "CodeStageLevel";                   // stage index, from 0
inline constexpr std::string_view FaceBookStageLevel = "CodeFaceBookStageLevel";   // running number, from 1
inline constexpr std::string_view StageZero = "CodeStageZero";                     // 1 once the first-run event went out
inline constexpr std::string_view AdsCheckPoint = "CodeAdsCheckPoint";             // 0/absent, 1 first clear, 2 first advance
inline constexpr std::string_view AudioListen = "CodeAudioListen";                 // 0 sound on, 1 off
inline constexpr std::string_view Vibrat = "CodeVibrat";                           // 0 vibration on, 1 off
inline constexpr std::string_view AdsIsCount = "CodeAdsIsCount";                   // interstitials closed, from 1
inline constexpr std::string_view AdsRvCount = "CodeAdsRvCount";                   // rewards earned, from 1

// The plain store's keys belong to the components that use them: Retention (services/retention.h) and
// the publisher package (publisher/identifier.h, referrer.h, accessor.h).

}  // namespace saved_keys

}  // namespace dw::game
