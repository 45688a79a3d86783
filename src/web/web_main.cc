// qxcal in a web page: the calendar on the page's platform. The page passes
// the moment to start the calendar's clock at, when its address gives one.
#include <optional>
#include <string>

#include "context/app.h"
#include "platform/civil_time.h"
#include "platform/web/page_bridge.h"
#include "platform/web/web_platform.h"
#include "program/startup.h"

int main(int argc, char** argv) {
  using namespace qx;
  WebPlatform web;
  if (argc > 1) {
    std::optional<CivilMicros> start = parseStartMoment(argv[1], web.pageTime.now());
    if (!start) {
      page::write("qxcal: ?start= wants YYYY-MM-DDTHH:MM:SS or YYYY-MM-DD, not \"" +
                  std::string(argv[1]) + "\"\r\n");
      return 2;
    }
    web.clock.startAt(*start);
  }
  web.start();
  App app(web.platform);
  // The keys a browser keeps for itself have their second keys here.
  app.preferences.altKeys = true;
  int status = startUp(app, "");
  web.screen.present();
  return status;
}
