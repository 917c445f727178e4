// The creators of every widget element: each family file lists those of its
// elements beside their opens.
#include "Orvex/SkinEngine/UI/SkinElementCreators.h"

#include <initializer_list>

namespace Orvex::SkinEngine {

const std::vector<CSkinElementCreator>& GetSkinElementCreators()
{
    static const std::vector<CSkinElementCreator> creators = [] {
        std::vector<CSkinElementCreator> all;
        for (std::vector<CSkinElementCreator> (*family)() :
             {LayoutElementCreators, TextElementCreators, Element3DCreators, ViewerElementCreators,
              PadElementCreators, ParamControlElementCreators, LinearElementCreators, CollectionElementCreators})
        {
            std::vector<CSkinElementCreator> creatorsOfFamily = family();
            all.insert(all.end(), creatorsOfFamily.begin(), creatorsOfFamily.end());
        }
        return all;
    }();
    return creators;
}

} // namespace Orvex::SkinEngine
