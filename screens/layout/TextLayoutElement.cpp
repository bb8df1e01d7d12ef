/*
 * The width step clears the record of driven axes and the height step only adds to it, so the
 * width must be laid out first.
 */
#include "screens/layout/TextLayoutElement.h"

namespace zorrel::screens {

void TextLayoutElement::OnEnable() {
  // An unset text or a missing rectangle turns both layout steps into no-ops.
  isValid = text && Rect() != nullptr;
  SetDirty();
}

void TextLayoutElement::SetLayoutHorizontal() {
  m_Tracker.Clear();
  ui::Text* shown = text.Get();
  if (!isValid || !fitWidth || shown == nullptr)
    return;
  const float preferred = shown->preferredWidth();
  if (Approximately(Rect()->sizeDelta().x, preferred))
    return;
  DriveSize(0, Clamp(preferred, minValue.x, maxValue.x));
}

void TextLayoutElement::SetLayoutVertical() {
  ui::Text* shown = text.Get();
  if (!isValid || !fitHeight || shown == nullptr)
    return;
  DriveSize(1, Clamp(shown->preferredHeight(), minValue.y, maxValue.y));
}

}  // namespace zorrel::screens
