/*
 * Keeps both pointers so that the destructor removes the same listener it added; the provider must
 * not be null.
 */
#include "Orvex/Core/Utilities/CallbackHelper.h"

namespace Orvex::CoreUtilities {

CCallbackHelper::CCallbackHelper(Core::IEventProvider* provider, Core::ICommand* listener)
    : m_Provider(provider), m_Listener(listener)
{
    m_Provider->AddListener(m_Listener);
}

CCallbackHelper::~CCallbackHelper()
{
    m_Provider->RemoveListener(m_Listener);
}

} // namespace Orvex::CoreUtilities
