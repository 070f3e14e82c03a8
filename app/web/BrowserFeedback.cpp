// A plain vibration is the length a phone gives by default; the light tap is the shortest pulse
// phones still feel.
#include "web/BrowserFeedback.h"

#include <emscripten.h>

namespace app::web {

namespace {
void Pulse(int ms) {
  EM_ASM(
      {
        if (navigator.vibrate) {
          try {
            navigator.vibrate($0);
          } catch (e) {
          }
        }
      },
      ms);
}
}  // namespace

void BrowserFeedback::Vibrate() { Pulse(400); }
void BrowserFeedback::LightImpact() { Pulse(12); }

}  // namespace app::web
