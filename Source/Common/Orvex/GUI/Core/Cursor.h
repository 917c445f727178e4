#pragma once

namespace Orvex::GUI {

/// A mouse cursor: one native cursor, shared by every clone.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: Clone hands the caller a new cursor it deletes; the native
/// cursor lives as long as any cursor shares it.
class ICursor
{
public:
    /// The native cursor; null when the cursor holds none.
    virtual void* GetNativeHandle() = 0;
    virtual void* GetNativeHandle() const = 0;
    /// A new cursor sharing the same native cursor.
    virtual ICursor* Clone() = 0;
    virtual ICursor* Clone() const = 0;
    virtual ~ICursor() = default;
};

/// The cursor over a native cursor: copies share one record of the native
/// cursor and of how many cursors share it; the last one gives the native
/// cursor's reference back.
/// Thread: the GUI thread (the count takes no lock). Real-time safe: no.
/// Ownership: takes over one reference to the native cursor it is given.
class CCursor : public virtual ICursor
{
public:
    explicit CCursor(void* native);
    CCursor(const CCursor&) = delete;
    CCursor& operator=(const CCursor&) = delete;
    ~CCursor() override;

    void* GetNativeHandle() override;
    void* GetNativeHandle() const override;
    ICursor* Clone() override;
    ICursor* Clone() const override;

    /// Stops sharing the current native cursor and holds `native` alone,
    /// taking over one reference to it.
    void SetNativeHandle(void* native);

private:
    struct SShared
    {
        void* native;
        int count;
    };

    explicit CCursor(SShared* shared);
    void Drop();

    SShared* m_Shared;
};

} // namespace Orvex::GUI
