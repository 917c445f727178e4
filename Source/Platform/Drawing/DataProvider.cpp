/*
 * Wraps borrowed pixel memory in a reference-counted object: null data is refused at creation, and
 * destruction hands the memory back through the callback, if one was given, with the values
 * received at creation.
 */
#include "Platform/Drawing/DataProvider.h"

namespace Platform::Drawing {

CDataProvider* CDataProvider::CreateWithData(void* info, const void* data, std::size_t size,
                                             ReleaseDataCallback release)
{
    if (data == nullptr)
        return nullptr;
    return new CDataProvider(info, data, size, release);
}

CDataProvider::CDataProvider(void* info, const void* data, std::size_t size, ReleaseDataCallback release)
    : m_Info(info), m_Data(data), m_Size(size), m_Release(release)
{
}

CDataProvider::~CDataProvider()
{
    if (m_Release != nullptr)
        m_Release(m_Info, m_Data, m_Size);
}

} // namespace Platform::Drawing
