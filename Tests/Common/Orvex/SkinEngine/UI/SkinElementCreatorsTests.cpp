// The creators of the skin's widget elements: the attributes each one lists
// are those its element reads.
#include "Common/Orvex/SkinEngine/UI/HandlerBench.h"

#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/GUI/LightWidgets/GraphicsLightWidget.h"
#include "Orvex/Graphics/Core/ColorDrawer.h"
#include "Orvex/SkinEngine/UI/SkinElementCreators.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

/// Attributes that note every name asked for, given or not.
class CReadNames : public virtual Containers::IConstNamedAttributes
{
public:
    explicit CReadNames(const Containers::CNamedAttributes& attributes) : m_Attributes(attributes) {}

    const char* GetValue(const char* name) const override
    {
        if (name != nullptr)
            names.insert(name);
        return m_Attributes.GetValue(name);
    }
    Containers::IConstValueIterator<const char*>* CreateNamesIterator() const override
    {
        return m_Attributes.CreateNamesIterator();
    }
    Containers::IConstValueIterator<const char*>* CreateValuesIterator() const override
    {
        return m_Attributes.CreateValuesIterator();
    }

    mutable std::set<std::string> names;

private:
    const Containers::CNamedAttributes& m_Attributes;
};

/// The elements that only build inside another.
const std::map<std::string, CSkinElementCreator::COpen> Enclosing = {
    {"TABLE_ROW", &CSkinUIElementsHandler::OpenTable},
    {"COLOR_SURFACE_3D", &CSkinUIElementsHandler::OpenView3D},
    {"XY_CURVES_3D", &CSkinUIElementsHandler::OpenView3D},
    {"GRID_3D", &CSkinUIElementsHandler::OpenView3D},
};

/// A light widget for the elements to go into, made before the bench so that
/// it outlives the skin data.
struct SLightParent
{
    std::unique_ptr<GUI::ILightWidget> parent{new GUI::LightWidgets::CGraphicsLightWidget(
        new Graphics::CColorDrawer(Graphics::CColor{0, 0, 0}, true), true)};
};

struct SBench : SLightParent, Testing::CHandlerBench
{
};

/// The values every listed attribute is given in turn.
const char* const GivenValues[] = {"1", "true", "vertical", "horizontal"};

/// The names the creator's element asks for when opened in its enclosing
/// element with `attributes`, inside a light parent or at the root.
std::set<std::string> ReadNames(const CSkinElementCreator& creator, const Containers::CNamedAttributes& attributes,
                                bool inLightParent)
{
    SBench bench;
    if (inLightParent)
    {
        auto state = bench.handler.GetHandlerState();
        state.rootLightParent = bench.parent.get();
        bench.handler.SetHandlerState(state);
    }
    const auto enclosing = Enclosing.find(creator.GetElementName());
    if (enclosing != Enclosing.end())
        Testing::Open(bench, enclosing->second);
    CReadNames read(attributes);
    bench.handler.BeginElement();
    (bench.handler.*creator.GetOpen())(read);
    return read.names;
}

TEST(SkinElementCreators, EachListsExactlyTheAttributesItsElementReads)
{
    for (const CSkinElementCreator& creator : GetSkinElementCreators())
    {
        SCOPED_TRACE(creator.GetElementName());
        const Containers::CNamedAttributes none{};
        // Some attributes are read only when another is given, or given a
        // keyword: every listed one is given a number, then each keyword.
        std::vector<Containers::CNamedAttributes> givens(std::size(GivenValues));
        for (std::size_t value = 0; value < givens.size(); ++value)
            for (const std::string& name : creator.GetAttributeNames())
                givens[value].SetValue(name.c_str(), GivenValues[value]);
        std::set<std::string> read;
        for (const bool inLightParent : {false, true})
        {
            for (const std::string& name : ReadNames(creator, none, inLightParent))
                read.insert(name);
            for (const Containers::CNamedAttributes& given : givens)
                for (const std::string& name : ReadNames(creator, given, inLightParent))
                    read.insert(name);
        }
        const std::set<std::string> listed(creator.GetAttributeNames().begin(), creator.GetAttributeNames().end());
        std::string unlisted;
        for (const std::string& name : read)
            if (listed.count(name) == 0)
                unlisted += " " + name;
        std::string unread;
        for (const std::string& name : listed)
            if (read.count(name) == 0)
                unread += " " + name;
        EXPECT_EQ("", unlisted) << "read but not listed";
        EXPECT_EQ("", unread) << "listed but never read";
    }
}

TEST(SkinElementCreators, NameEveryElementOnce)
{
    std::set<std::string> names;
    for (const CSkinElementCreator& creator : GetSkinElementCreators())
        EXPECT_TRUE(names.insert(creator.GetElementName()).second) << creator.GetElementName();
    EXPECT_EQ(48u, names.size());
}

} // namespace
} // namespace Orvex::SkinEngine
