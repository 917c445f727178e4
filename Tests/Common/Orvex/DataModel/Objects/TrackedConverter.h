#pragma once

#include "Orvex/DataModel/Objects/ParamValueToText.h"

#include <string>

namespace Orvex::Tests {

/// A converter that writes a fixed text and counts the live objects of its kind,
/// to show who owns and destroys converters.
class CTrackedConverter : public virtual DataModel::Objects::IParamValueToText
{
public:
    CTrackedConverter(int& alive, const char* text) : m_Alive(alive), m_Text(text) { ++m_Alive; }
    CTrackedConverter(const CTrackedConverter& other)
        : IParamValueToText(), m_Alive(other.m_Alive), m_Text(other.m_Text)
    {
        ++m_Alive;
    }
    ~CTrackedConverter() override { --m_Alive; }

    void GetText(float, char** text) const override
    {
        *text = new char[m_Text.size() + 1];
        m_Text.copy(*text, m_Text.size());
        (*text)[m_Text.size()] = '\0';
    }
    IParamValueToText* Clone() const override { return new CTrackedConverter(*this); }

private:
    int& m_Alive;
    std::string m_Text;
};

} // namespace Orvex::Tests
