// Text fields.
#include "engine/ui/Text.h"

namespace engine {

// The shared graphic fields go first, then the text's own.
void Text::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v("text", mText);
  v("fontSize", mFontSize);
  v("alignment", mAlignment);
  v("bold", mBold);
}

}  // namespace engine
