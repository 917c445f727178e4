/*
 * Turns the attributes of skin elements into GUI state: fonts, tooltip settings, cursors, line and
 * 3D styles, text formats, and pictures with their masks. File paths are resolved by m_Parser,
 * pictures are loaded from the graphic resources behind m_Resources, and problems are written to
 * m_Log. Picture reads all go through ReadImage, whose loads share m_PictureBudget and which ends
 * by logging what that budget refused.
 */
#include "Orvex/SkinEngine/UI/SkinUIElementsHandler.h"

#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/Containers/NamedAttributesReaders.h"
#include "Orvex/Core/MessageLog.h"
#include "Orvex/GUI/Core/Cursor.h"
#include "Orvex/GUI/Core/ResourcesManager.h"
#include "Orvex/GUI/Core/Widgets/TooltipBase.h"
#include "Orvex/Graphics/Core/Font.h"
#include "Orvex/Graphics/Core/FontManager.h"
#include "Orvex/Graphics/Core/GraphicResourcesManager.h"
#include "Orvex/Graphics/Core/PictureBudget.h"
#include "Orvex/Graphics/Core/SharedFont.h"
#include "Orvex/Graphics/Core/TextDrawer.h"
#include "Orvex/SkinEngine/Model/SkinAttributeReaders.h"
#include "Orvex/SkinEngine/Model/SkinElementAttribute.h"
#include "Orvex/SkinEngine/Parser/LogMessage.h"
#include "Orvex/SkinEngine/Parser/SkinParser.h"
#include "Orvex/SkinEngine/UI/SkinUI.h"
#include "Platform/Images/ImageLimits.h"

#include <cstring>
#include <memory>
#include <string>

namespace Orvex::SkinEngine {

namespace {

constexpr int ErrorLevel = 0;
constexpr int WarningLevel = 1;
constexpr const char* SystemCursorPrefix = "system::";

} // namespace

void CSkinUIElementsHandler::ReadFontAttributes(Graphics::IFontDescription& font, const CAttributes& attributes)
{
    ApplyFontAttributes(font, attributes);
}

// Colours absent from the attributes fall back to those the tooltip already has, so a caller can
// set defaults first. The two times do not work that way: without an attribute they are set to -1,
// whatever the tooltip held before.
void CSkinUIElementsHandler::ReadTooltipSettings(GUI::Widgets::CTooltipBase& tooltip, const CAttributes& attributes)
{
    tooltip.SetBackgroundColor(BackgroundColor.Read(attributes, tooltip.GetBackgroundColor()));
    tooltip.SetTextColor(Containers::GetColorAttribute(attributes, "text_color", tooltip.GetTextColor()));
    tooltip.SetDelay(Containers::GetIntAttribute(attributes, "delay_ms", -1));
    tooltip.SetShowTime(Containers::GetIntAttribute(attributes, "show_time_ms", -1));
    tooltip.SetShowOnClick(Containers::IsAttributeEqual(attributes, "show_on_click", "true"));
    // The font is created on the first call and reused by later ones. The handler owns it, so it
    // outlives the local CSharedFont built around it below.
    if (m_TooltipFont == nullptr)
        m_TooltipFont = std::make_unique<Graphics::CFont>();
    Graphics::CSharedFont font(GUI::CResourcesManager::GetFontManager(), *m_TooltipFont);
    ReadFontAttributes(font, attributes);
    tooltip.SetFont(font);
}

// A null result means that the attribute gave no path, the system cursor name is unknown, or the
// file could not be loaded. Only the last two are logged, and callers must be ready for null in
// each case.
GUI::ICursor* CSkinUIElementsHandler::ReadCursor(const CAttributes& attributes)
{
    const auto path = m_Parser->GetFileAttribute(attributes, "cursor", nullptr, nullptr);
    if (path == nullptr)
        return nullptr;
    // The prefix is searched for anywhere in the path, and whatever precedes it is ignored:
    // "skin/system::hand" gives the name "hand". That name points into the buffer held by path, so
    // it is valid only while path lives.
    if (const char* system = std::strstr(path.get(), SystemCursorPrefix))
    {
        const char* name = system + std::strlen(SystemCursorPrefix);
        const int kind = GetSystemCursorKind(name);
        // Zero counts as a valid kind; only negative values mean an unknown name.
        if (kind < 0)
        {
            LogMessage(m_Log, WarningLevel, {"'", name, "': unknown system cursor. Using default cursor instead."});
            return nullptr;
        }
        return GUI::CResourcesManager::CreateCursor(kind);
    }
    GUI::ICursor* cursor = GUI::CResourcesManager::CreateCursorFromFile(path.get());
    if (cursor == nullptr)
        LogMessage(m_Log, WarningLevel,
                   {"'", path.get(), "': could not load cursor. Using default cursor instead."});
    return cursor;
}

int CSkinUIElementsHandler::ReadLineStyle(const CAttributes& attributes, const char* name)
{
    return ReadLineStyleCode(attributes, name);
}

// Only the format comes from the attributes. Font and colour are the handler's current ones, so
// these must be set before the call. The result is true in every case.
bool CSkinUIElementsHandler::ReadTextFormat(Graphics::CTextDrawer& drawer, const CAttributes& attributes)
{
    drawer.SetFont(GetCurrentFont());
    drawer.SetTextColor(GetCurrentTextColor());
    drawer.SetTransparent(true);
    drawer.SetTextFormat(ReadTextFormatAttributes(attributes));
    return true;
}

int CSkinUIElementsHandler::Read3DDrawStyle(const CAttributes& attributes, const char* prefix)
{
    return Read3DDrawStyleCode(attributes, prefix);
}

// Overwrites both image and mask on every call, with null where nothing was loaded, and returns
// whether the image has alpha. A "_mouse" "_mask" picture takes precedence as the mask; without
// one, an image lacking alpha gets no mask at all.
bool CSkinUIElementsHandler::ReadImage(const CAttributes& attributes, const CSkinParser::CNameParts& nameParts,
                                       Graphics::ISharedImage*& image, Graphics::ISharedBitmap*& mask)
{
    Graphics::CGraphicResourcesManager& resources = m_Resources->GetGraphicResources();
    Graphics::CPictureBudget* budget = m_PictureBudget.get();
    const auto imagePath = m_Parser->GetImageFileAttribute(attributes, nameParts);
    const auto alphaPath = m_Parser->GetDerivedImageFileAttribute(attributes, nameParts, {"_mask"});
    // Stays false when there is no image path, since only GetCompositeImage can set it. The alpha
    // branch below relies on this when it uses imagePath without a null check.
    bool hasAlpha = false;
    image = imagePath != nullptr ? resources.GetCompositeImage(imagePath.get(), alphaPath.get(), &hasAlpha, budget)
                                 : nullptr;
    const auto mousePath = m_Parser->GetDerivedImageFileAttribute(attributes, nameParts, {"_mouse", "_mask"});
    if (!hasAlpha || mousePath != nullptr)
        mask = mousePath != nullptr ? resources.GetImageMask(mousePath.get(), budget) : nullptr;
    else
    {
        // The alpha of a composite is its companion's brightness, which the
        // image file alone does not have.
        mask = alphaPath != nullptr ? resources.GetImageMask(alphaPath.get(), budget) : nullptr;
        // Reached with null either because there is no companion path or because its mask could
        // not be obtained; the image's own alpha is then used instead.
        if (mask == nullptr)
            mask = resources.GetAlphaMask(imagePath.get(), budget);
    }
    // Comes after the last load, so that refusals of the image and of its mask are both reported
    // by this call.
    ReportPictureRefusals();
    return hasAlpha;
}

// Logs one message for each refusal, naming the picture's path. An unreadable picture is a
// warning, while exceeding a limit is an error.
void CSkinUIElementsHandler::ReportPictureRefusals()
{
    // These strings are named locals because the messages take their c_str() pointers, which must
    // stay valid throughout the loop.
    const std::string side = std::to_string(Platform::Images::MaximumPictureSide);
    const std::string blocks = std::to_string(Platform::Images::MaximumHeaderBlocks);
    // Shifting by 20 divides by 1048576 and drops the remainder, so 67108864 bytes would read as
    // "64 MiB".
    const std::string budget = std::to_string(Graphics::CPictureBudget::DefaultBytes >> 20) + " MiB";
    for (const Graphics::CPictureBudget::SRefusal& refusal : m_PictureBudget->TakeRefusals())
    {
        // The final branch takes every cause not tested before it. A new ERefusal value needs its
        // own test, or it will be logged as an exceeded total.
        if (refusal.cause == Graphics::CPictureBudget::ERefusal::LargerThanSide)
            LogMessage(m_Log, ErrorLevel,
                       {"'", refusal.path.GetString(), "': picture larger than ", side.c_str(),
                        " pixels a side: not loaded."});
        else if (refusal.cause == Graphics::CPictureBudget::ERefusal::TooManyBlocks)
            LogMessage(m_Log, ErrorLevel,
                       {"'", refusal.path.GetString(), "': more than ", blocks.c_str(),
                        " blocks besides the picture (comments, extensions, chunks): not loaded."});
        // A skin still loads without a picture it cannot read, as it always
        // did: the author is told which.
        else if (refusal.cause == Graphics::CPictureBudget::ERefusal::Unreadable)
            LogMessage(m_Log, WarningLevel,
                       {"'", refusal.path.GetString(),
                        "': no picture could be read from it (missing, not a regular file, damaged, cut short "
                        "or of a format not read): not loaded."});
        else
            LogMessage(m_Log, ErrorLevel,
                       {"'", refusal.path.GetString(), "': the skin's pictures would take more than ",
                        budget.c_str(), ": no picture past that is loaded."});
    }
}

// Wraps the name as a one-part CNameParts, so the mask rules and refusal logging of ReadImage
// apply unchanged.
bool CSkinUIElementsHandler::ReadSingleImage(const CAttributes& attributes, const char* name,
                                             Graphics::ISharedImage*& image, Graphics::ISharedBitmap*& mask)
{
    return ReadImage(attributes, {name}, image, mask);
}

} // namespace Orvex::SkinEngine
