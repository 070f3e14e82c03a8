// Registration of the UI components under their class names.
#include "engine/ui/UiModule.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUiModule(Runtime& runtime) {
  ComponentRegistry& r = runtime.Registry();
  // Rects before anything that reads them in its creation hooks; canvases right after, so
  // they lay out rects whose own Awake has run.
  r.Add<RectTransform>("RectTransform", -9000);
  r.Add<Canvas>("Canvas", -8900);
  r.Add<Image>("Image");
  r.Add<Text>("Text");
  r.Add<Button>("Button");
  r.Add<PointerEvents>("PointerEvents");
}

}  // namespace engine
