#pragma once
// A report as the game sends it, for the tests of the web client and the report server.

#include <string>

#include "platform/web/web_form.h"

namespace dw::test {

/// A desktop report with all nine fields; `deeplink` goes in the one free-text field.
inline WebForm sampleReport(std::string deeplink = "", std::string accessType = "access") {
  WebForm form;
  form.add("cc", "US")
      .add("platform", "unknown")
      .add("package_name", "com.driftwake.game")
      .add("cuid", "900150983cd24fb0d6963f7d28e17f72")
      .add("idfv", "01234567-89AB-4DEF-8123-456789ABCDEF")
      .add("access_type", std::move(accessType))
      .add("idfa", "00000000-0000-0000-0000-000000000000")
      .add("network", "partner")
      .add("deeplink_content", std::move(deeplink));
  return form;
}

}  // namespace dw::test
