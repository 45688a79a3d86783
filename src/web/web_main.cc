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
    // The address writes the moment with a T between date and time, where
    // --start has a blank.
    std::string given = argv[1];
    std::string moment = given;
    if (moment.size() > 10 && moment[10] == 'T') moment[10] = ' ';
    std::optional<CivilMicros> start = parseStartMoment(moment, web.pageTime.now());
    if (!start) {
      // A link can put anything here: its control characters must not
      // reach the page's terminal as its own sequences.
      for (char& c : given)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
      page::write("qxcal: ?start= wants YYYY-MM-DDTHH:MM:SS or YYYY-MM-DD,\r\nnot \"" + given +
                  "\"\r\n");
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
