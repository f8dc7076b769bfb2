#pragma once

#include <string>
#include <vector>

namespace VMSDK::AdSettings {

// The ad unit ids, keys and names are settings (settings.json or SKYBURST_<KEY>); the desktop
// stand-ins accept any id, so each has a desktop default.
inline constexpr const char* kMediationSdkKey = "mediation_sdk_key";
inline constexpr const char* kInterUnit = "ad_inter_unit";
inline constexpr const char* kRewardUnit = "ad_rewarded_unit";
inline constexpr const char* kBannerUnit = "ad_banner_unit";
inline constexpr const char* kAppOpenUnit = "ad_appopen_unit";
inline constexpr const char* kMrecUnit = "ad_mrec_unit";
inline constexpr const char* kAdPlatform = "ad_platform";
inline constexpr const char* kFallbackNetworkName = "fallback_ad_network";
inline constexpr const char* kFallbackAppOpenTier[3] = {"fallback_appopen_unit_1", "fallback_appopen_unit_2",
                                                        "fallback_appopen_unit_3"};
inline constexpr const char* kFallbackInterTier[3] = {"fallback_inter_unit_1", "fallback_inter_unit_2",
                                                      "fallback_inter_unit_3"};
inline constexpr const char* kFallbackTestDevices = "fallback_test_devices";

// The environment variable SKYBURST_<KEY> wins over the settings file; an empty value counts as
// none and gives `fallback`.
std::string Value(const char* key, const std::string& fallback);
// A comma-separated list, blanks trimmed and empty entries dropped.
std::vector<std::string> List(const char* key);

}  // namespace VMSDK::AdSettings
