#include "Orvex/SkinEngine/Parser/ClassicLocaleScope.h"

namespace Orvex::SkinEngine {

namespace {

const locale_t NoLocale = static_cast<locale_t>(0);

} // namespace

CClassicLocaleScope::CClassicLocaleScope() : m_Classic(newlocale(LC_ALL_MASK, "C", NoLocale)), m_Previous(NoLocale)
{
    // Without a locale object the thread stays as it was: the parse then reads
    // numbers in whatever locale the thread has.
    if (m_Classic != NoLocale)
        m_Previous = uselocale(m_Classic);
}

CClassicLocaleScope::~CClassicLocaleScope()
{
    if (m_Classic == NoLocale)
        return;
    uselocale(m_Previous);
    freelocale(m_Classic);
}

} // namespace Orvex::SkinEngine
