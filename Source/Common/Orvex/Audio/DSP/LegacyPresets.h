#pragma once

#include "Orvex/Audio/DSP/ParamsValues.h"
#include "Orvex/Core/Containers/ValueVector.h"
#include "Orvex/DataModel/Objects/TextCopy.h"

#include <memory>
#include <vector>

namespace Orvex::Audio::DSP {

/// A preset compiled into a filter. Kind 0 sets every parameter to its value;
/// kind 1 gives a random value to each parameter whose entry is not 0; other
/// kinds change nothing. The values hold one entry per filter input parameter,
/// in the filter's order.
/// Thread: any once built (read only). Real-time safe: yes.
/// Ownership: texts and values returned stay the preset's.
class ILegacyPreset
{
public:
    enum EKind : int
    {
        FixedValues = 0,
        RandomValues = 1
    };

    virtual int GetKind() const = 0;
    /// May be null.
    virtual const char* GetName() const = 0;
    /// May be null.
    virtual const char* GetComment() const = 0;
    virtual const Containers::IConstValueVector<float>& GetValues() const = 0;
    virtual ~ILegacyPreset() = default;
};

/// The plain built-in preset: copies of its values and texts (null stays null).
/// Thread: one at a time. Real-time safe: getters yes; construction no.
class CLegacyPreset : public virtual ILegacyPreset
{
public:
    CLegacyPreset(int kind, const Containers::IConstValueVector<float>& values, const char* name,
                  const char* comment);
    CLegacyPreset(const CLegacyPreset& other) = default;
    CLegacyPreset& operator=(const CLegacyPreset&) = delete;
    ~CLegacyPreset() override = default;

    int GetKind() const override { return m_Kind; }
    const char* GetName() const override { return m_Name.Get(); }
    const char* GetComment() const override { return m_Comment.Get(); }
    const Containers::IConstValueVector<float>& GetValues() const override { return m_Values; }

private:
    int m_Kind;
    DataModel::Objects::CTextCopy m_Name;
    DataModel::Objects::CTextCopy m_Comment;
    CParamsValues m_Values;
};

/// The built-in presets of a filter. `Get` does not check the index.
/// Thread: any once built (read only). Real-time safe: yes.
/// Ownership: presets returned stay the list's.
class ILegacyPresets
{
public:
    virtual int GetCount() const = 0;
    /// The number of presets of kind 0 (fixed values).
    virtual int GetFixedCount() const = 0;
    virtual const ILegacyPreset& Get(int index) const = 0;
    virtual ~ILegacyPresets() = default;
};

/// The plain preset list: its own copy of every preset it was built from (which
/// may be process-wide statics).
/// Thread: one at a time while built. Real-time safe: getters yes; construction
/// and copying no.
class CLegacyPresets : public virtual ILegacyPresets
{
public:
    /// Copies presets[0 .. count - 1]; a null array or a count of 0 or less
    /// gives an empty list.
    CLegacyPresets(int count, const CLegacyPreset* presets);
    CLegacyPresets(const CLegacyPresets& other);
    CLegacyPresets& operator=(const CLegacyPresets&) = delete;
    ~CLegacyPresets() override = default;

    int GetCount() const override { return static_cast<int>(m_Presets.size()); }
    int GetFixedCount() const override { return m_FixedCount; }
    const ILegacyPreset& Get(int index) const override { return *m_Presets[static_cast<size_t>(index)]; }

private:
    void Append(const CLegacyPreset& preset);

    std::vector<std::unique_ptr<CLegacyPreset>> m_Presets;
    int m_FixedCount = 0;
};

} // namespace Orvex::Audio::DSP
