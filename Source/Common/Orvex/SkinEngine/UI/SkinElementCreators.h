#pragma once

#include "Orvex/SkinEngine/UI/SkinElementCreator.h"

#include <initializer_list>
#include <vector>

namespace Orvex::SkinEngine {

// The creators of the skin's widget elements, and the groups of attributes
// that the steps several elements share read.
// Thread: any. Real-time safe: no.

/// "text_color" and the font attributes: the style every element that
/// shows something pushes for itself and the elements inside it.
CSkinAttributeNames StyleAttributes();
/// The size, margins, alignment and visibility of a layout cell, and "id",
/// under which its properties are published.
CSkinAttributeNames CellAttributes();
/// The spacing of a group cell and the range published for it.
CSkinAttributeNames GroupSpacingAttributes();
/// What placing a native widget reads: its common widget attributes and
/// those of its cell.
CSkinAttributeNames NativeWidgetAttributes();
/// The same for a light widget, which may ask for a native one of its own
/// and be left out of hit tests.
CSkinAttributeNames LightWidgetAttributes();
/// The settings of one viewer axis; multi-axis elements read them behind
/// an axis prefix (`PrefixedNames`).
CSkinAttributeNames ViewerAxisAttributes();
/// A viewer axis that the mouse moves, with its fine ratio.
CSkinAttributeNames ControlAxisAttributes();
/// How a value is written as text.
CSkinAttributeNames ValueFormatAttributes();
/// The layout of a text in its box.
CSkinAttributeNames TextFormatAttributes();
/// The common settings of a 3-D object: "id", opacity, visibility, position.
CSkinAttributeNames Object3DAttributes();
/// The image attribute `base` + each state of `states`, each with the
/// companions its reader looks for: its alpha ("_mask"), its hit-test mask
/// ("_mouse") and that mask's alpha ("_mouse_mask").
CSkinAttributeNames StateImageAttributes(const char* base, std::initializer_list<const char*> states);

// The creators of one family of elements, listed in the family's file beside
// the opens of its elements (LayoutElements.cpp, TextElements.cpp, ...).
std::vector<CSkinElementCreator> LayoutElementCreators();
std::vector<CSkinElementCreator> TextElementCreators();
std::vector<CSkinElementCreator> Element3DCreators();
std::vector<CSkinElementCreator> ViewerElementCreators();
std::vector<CSkinElementCreator> PadElementCreators();
std::vector<CSkinElementCreator> ParamControlElementCreators();
std::vector<CSkinElementCreator> LinearElementCreators();
std::vector<CSkinElementCreator> CollectionElementCreators();

/// The creators of every widget element a skin may hold, family by family,
/// built once.
/// Thread: any. Real-time safe: no (the first call builds them).
const std::vector<CSkinElementCreator>& GetSkinElementCreators();

} // namespace Orvex::SkinEngine
