/*
 * Keeps one list of pending references per thread. A pool is only a position in that list: pushing
 * returns the current length, and popping releases entries from the end until that length is
 * reached again. Whatever is left goes when the thread ends.
 */
#include "Platform/Objects/AutoreleasePool.h"

#include "Platform/Objects/Object.h"

#include <vector>

namespace Platform::Objects {

namespace {

// The references autoreleased on one thread, oldest first; a pool's mark is
// the count when it was opened.
class CPendingReleases
{
public:
    CPendingReleases() = default;
    CPendingReleases(const CPendingReleases&) = delete;
    CPendingReleases& operator=(const CPendingReleases&) = delete;
    ~CPendingReleases() { ReleaseDownTo(0); }

    std::size_t GetCount() const { return m_Objects.size(); }
    void Add(id object) { m_Objects.push_back(object); }

    void ReleaseDownTo(std::size_t mark)
    {
        while (m_Objects.size() > mark)
        {
            id object = m_Objects.back();
            // Taken off the list before the release, which may itself autorelease more objects;
            // the loop reads the size afresh and so gives those back too.
            m_Objects.pop_back();
            Release(object);
        }
    }

private:
    std::vector<id> m_Objects;
};

CPendingReleases& GetPendingReleases()
{
    thread_local CPendingReleases pending;
    return pending;
}

} // namespace

std::size_t PushAutoreleasePool()
{
    return GetPendingReleases().GetCount();
}

void PopAutoreleasePool(std::size_t mark)
{
    GetPendingReleases().ReleaseDownTo(mark);
}

id Autorelease(id object)
{
    if (object != nullptr)
        GetPendingReleases().Add(object);
    return object;
}

} // namespace Platform::Objects
