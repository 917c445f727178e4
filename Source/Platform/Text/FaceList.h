#pragma once

#include <functional>

typedef struct _FcPattern FcPattern;

namespace Platform::Text {

/// Calls `visit` with each face fontconfig knows, installed or registered
/// with `RegisterFontFile`, described by its `property` (a fontconfig object
/// name such as FC_FAMILY) alone: faces alike in it come once. Nothing when
/// fontconfig cannot list its faces.
/// Thread: GUI. Real-time safe: no. Ownership: the patterns stay
/// fontconfig's, for the call only.
void VisitFaces(const char* property, const std::function<void(const FcPattern& face)>& visit);

} // namespace Platform::Text
