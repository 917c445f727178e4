#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_set>

namespace Orvex::SkinEngine {

/// The record of the identifiers a skin or model file uses, filled while it is
/// pre-parsed, and the usage masks computed from it: objects and sub-objects
/// that nobody uses are never built or published.
///
/// Usage masks: 1 the object itself, 2 its information sub-objects (".info" of
/// a parameter; ".x_info", ".y_info" and for surfaces ".z_info"), 4, 8 and 16
/// the ".default", ".min" and ".max" parameters of a parameter.
/// An identifier is used when it was recorded or matches a recorded pattern,
/// in which "*" stands for any run of characters (case counts).
/// Thread: one at a time (the model's). Real-time safe: no.
class ISkinModelExposure
{
public:
    static constexpr std::uint32_t UsedObject = 1;
    static constexpr std::uint32_t UsedInfo = 2;
    static constexpr std::uint32_t UsedDefault = 4;
    static constexpr std::uint32_t UsedMin = 8;
    static constexpr std::uint32_t UsedMax = 16;

    /// Records an identifier, or a pattern when it contains "*"; null records
    /// "".
    virtual void AddUsedId(const char* id) = 0;
    /// Bits 1, 2, 4, 8 and 16.
    virtual std::uint32_t GetParamUsage(const char* id) const = 0;
    /// 1 when used, else 0: for strings, actions and other objects without
    /// sub-objects.
    virtual std::uint32_t GetUsage(const char* id) const = 0;
    /// Bits 1 and 2.
    virtual std::uint32_t GetCurveUsage(const char* id) const = 0;
    virtual std::uint32_t GetSurfaceUsage(const char* id) const = 0;
    virtual bool IsUsed(const char* id) const = 0;
    /// Whether some identifier that begins with `prefix` may be used: false
    /// only when none of them is, so that a whole family of objects can be
    /// passed over without asking for each. Null reads as "".
    virtual bool MayUseIdsStartingWith(const char* prefix) const = 0;
    virtual ~ISkinModelExposure() = default;
};

/// The exposure of one skin model. Nothing recorded is ever forgotten.
/// Thread: one at a time. Real-time safe: no.
class CSkinModelExposure : public virtual ISkinModelExposure
{
public:
    CSkinModelExposure();

    void AddUsedId(const char* id) override;
    std::uint32_t GetParamUsage(const char* id) const override;
    std::uint32_t GetUsage(const char* id) const override;
    std::uint32_t GetCurveUsage(const char* id) const override;
    std::uint32_t GetSurfaceUsage(const char* id) const override;
    /// One hash lookup; the patterns are tried, in text order, only when it
    /// fails.
    bool IsUsed(const char* id) const override;
    /// Looks at every recorded identifier and pattern (a skin records about a
    /// hundred); a pattern counts when its text before the first "*" and
    /// `prefix` agree as far as both go.
    bool MayUseIdsStartingWith(const char* prefix) const override;

private:
    /// Whether `id` followed by `suffix` is used.
    bool IsUsed(const char* id, const char* suffix) const;
    /// Whether the identifier in `m_Key` is used.
    bool IsKeyUsed() const;

    std::unordered_set<std::string> m_Ids;
    std::set<std::string> m_Patterns;
    /// The identifier being looked up, kept so that the thousands of look-ups
    /// made while a model's objects are published reuse one buffer instead
    /// of allocating a key each.
    mutable std::string m_Key;
};

} // namespace Orvex::SkinEngine
