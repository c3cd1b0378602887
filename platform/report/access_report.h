#pragma once
// What the daily access report looks like on the wire, shared by the game that sends it and the local
// server that receives it: where it goes, how often a failed post is repeated, and which fields it has.

#include <string>
#include <string_view>
#include <vector>

#include "platform/device/platform.h"
#include "platform/web/web_form.h"

namespace dw {

/// Path of the report on every server.
inline constexpr std::string_view accessReportPath = "/client/access";

/// Where the report is posted: on phones the publisher's server (the build setting DW_ACCESS_REPORT_URL,
/// HTTPS); elsewhere the local development server (DW_LOCAL_REPORT_URL, by default
/// "http://127.0.0.1:3000/client/access", which `driftwake report-server` answers).
std::string accessReportUrl(Platform platform);

/// Most repeats of a failed post in one run: 10 on phones, 1 elsewhere.
int accessReportRetries(Platform platform);

/// The report's "platform" field: "android", "ios", or "unknown" on any other platform.
std::string_view accessReportPlatformName(Platform platform);

/// The fields a report may have, in the order the game sends them. The first six are always there;
/// "idfa" only when tracking is allowed; "network" and "deeplink_content" only together.
inline constexpr std::string_view accessReportFields[] = {"cc",          "platform", "package_name",
                                                           "cuid",        "idfv",     "access_type",
                                                           "idfa",        "network",  "deeplink_content"};

/// What is wrong with a report's fields, as one short sentence for a 400 answer and a log line; empty
/// when it is a report: only known fields, each at most once, the six required ones present, every value
/// UTF-8 of a sane size and of its field's shape ("cc" two letters or three digits, "platform" one of the
/// three names, "cuid" 32 lower-case hexadecimal digits, "access_type" "install" or "access").
std::string accessReportProblem(const std::vector<FormField>& fields);

}  // namespace dw
