// Chains and other wirings a model file writes, read as a plug-in reads
// them, for the tests of how far a change runs through them.
#pragma once

#include "Common/Orvex/SkinEngine/Parser/RecordingElementHandler.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/DataModel/Objects/CaptureString.h"
#include "Orvex/DataModel/PropagationStep.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Orvex/SkinEngine/Model/SkinModelFactory.h"
#include "Orvex/SkinEngine/Model/TypedObjectLookup.h"
#include "Orvex/SkinEngine/Parser/SkinParser.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Orvex::SkinEngine::Testing {

enum class EChain
{
    Link,
    Connection,
    StringLink,
    Formula
};

/// What the load says of wiring a change runs down deeper than it may.
inline const std::string TooDeep = "Links, connections and formulas chained more than " +
                                   std::to_string(DataModel::CPropagationStep::MaxDepth) +
                                   " deep: changes stop there.";

/// A model file chaining objects 0 to `length` (a change of object k runs
/// to k - 1), the steps written from the last to the first with `backwards`,
/// then "other" written into object `length`: holding another value, or,
/// with `still`, the chain's own, so that nothing flows when it loads.
inline std::string ChainModel(EChain kind, int length, bool backwards, bool still = false)
{
    const bool strings = kind == EChain::StringLink;
    const char* prefix = strings ? "s" : "p";
    std::string model = "<MODEL>";
    for (int k = 0; k <= length; ++k)
    {
        const std::string id = prefix + std::to_string(k);
        if (strings)
            model += "<STRING id=\"" + id + "\"/>";
        else if (kind == EChain::Formula && k > 0)
            model += "<FORMULA_PARAM id=\"" + id + "\" formula=\"p" + std::to_string(k - 1) + "\" max=\"100\"/>";
        else
            model += "<PARAM id=\"" + id + "\" max=\"100\"/>";
    }
    std::vector<std::string> steps;
    for (int k = 1; k <= length && kind != EChain::Formula; ++k)
    {
        const std::string from = prefix + std::to_string(k);
        const std::string to = prefix + std::to_string(k - 1);
        if (kind == EChain::Connection)
            steps.push_back("<PARAM_CONNECTION id1=\"" + from + "\" id2=\"" + to + "\"/>");
        else
            steps.push_back(std::string(strings ? "<STRING_LINK" : "<PARAM_LINK") + " from=\"" + from + "\" to=\"" +
                            to + "\"/>");
    }
    if (backwards)
        std::reverse(steps.begin(), steps.end());
    for (const std::string& step : steps)
        model += step;
    // A formula's chain runs the other way: from formula k - 1 into k.
    const std::string last = kind == EChain::Formula ? "p0" : prefix + std::to_string(length);
    const std::string value = strings ? (still ? "" : "seven") : (still ? "0" : "7");
    if (strings)
        model += "<STRING id=\"other\" default=\"" + value + "\"/><STRING_LINK from=\"other\" to=\"" + last + "\"/>";
    else
        model += "<PARAM id=\"other\" max=\"100\" default=\"" + value + "\"/><PARAM_LINK from=\"other\" to=\"" +
                 last + "\"/>";
    return model + "</MODEL>";
}

/// Reads the model of the skin at `path` as the skin window does: a
/// pre-parse tells which identifiers the skin uses, then the root opens the
/// skin's model and closes it once the MODEL sections in it are read.
inline bool ParseSkinModel(CSkinParser& parser, CSkinModelFactory& factory, const std::string& path)
{
    using COpenModel = Core::TArgReturnCommand<CSkinModelFactory, bool, const CSkinModelFactory::CAttributes&>;
    using CCloseModel = Core::TReturnCommand<CSkinModelFactory, bool>;
    parser.ClearElementHandlers();
    parser.SetRootElement("SKIN");
    factory.RegisterPreParseHandlers();
    if (!parser.Parse(path.c_str()))
        return false;
    parser.ClearElementHandlers();
    factory.RegisterParseHandlers();
    parser.SetElementStartHandler("SKIN", std::make_unique<COpenModel>(&factory, &CSkinModelFactory::OpenModel));
    parser.SetElementEndHandler("SKIN", std::make_unique<CCloseModel>(&factory, &CSkinModelFactory::CloseModel));
    return parser.Parse(path.c_str());
}

/// Every parameter's value in `model`, by identifier.
inline std::map<std::string, float> ParamValues(CSkinModel& model)
{
    auto& objects = model.GetObjectsDictionary();
    std::unique_ptr<Containers::IConstValueIterator<const char*>> ids(objects.NewIdsIterator());
    std::map<std::string, float> values;
    for (ids->Begin(); !ids->IsEnd(); ids->Next())
    {
        if (const auto* param = FindTypedObject<DataModel::ConstParamObject>(&objects, ids->GetValue(), false))
            values[ids->GetValue()] = param->GetValue();
    }
    return values;
}

/// A model file read by a fresh parser, model and factory, after the
/// pre-parse that tells which formulas are used.
class CChainBench
{
public:
    bool Parse(const std::string& text)
    {
        Tests::WriteFileBytes(folder.Join("model.xml"), text);
        return factory.ParseModel(folder.Join("model.xml").c_str(), true);
    }

    /// Reads `text` as a skin's model (`ParseSkinModel`).
    bool ParseSkin(const std::string& text)
    {
        Tests::WriteFileBytes(folder.Join("skin.xml"), text);
        return ParseSkinModel(parser, factory, folder.Join("skin.xml"));
    }

    std::map<std::string, float> Values() { return ParamValues(model); }

    /// Whether object k of the chain holds what "other" holds.
    bool Follows(EChain kind, int k)
    {
        auto* objects = &model.GetObjectsDictionary();
        if (kind == EChain::StringLink)
        {
            const auto* text =
                FindTypedObject<DataModel::ConstStringObject>(objects, ("s" + std::to_string(k)).c_str(), false);
            const auto* other = FindTypedObject<DataModel::ConstStringObject>(objects, "other", false);
            return text != nullptr && other != nullptr && std::strcmp(text->GetValue(), other->GetValue()) == 0;
        }
        const auto* param =
            FindTypedObject<DataModel::ConstParamObject>(objects, ("p" + std::to_string(k)).c_str(), false);
        const auto* other = FindTypedObject<DataModel::ConstParamObject>(objects, "other", false);
        return param != nullptr && other != nullptr && param->GetValue() == other->GetValue();
    }

    /// Moves "other" to another value than the one it loaded with.
    void MoveOther(EChain kind)
    {
        if (kind == EChain::StringLink)
        {
            auto* text = FindTypedObject<DataModel::StringObject>(&model.GetObjectsDictionary(), "other", false);
            ASSERT_NE(text, nullptr);
            text->SetValue("nine");
            return;
        }
        auto* param = FindTypedObject<DataModel::ParamObject>(&model.GetObjectsDictionary(), "other", false);
        ASSERT_NE(param, nullptr);
        param->SetValue(9.0f);
    }

    std::vector<std::string> Warnings() const { return Testing::LogTexts(log, 'W'); }

    Tests::CTemporaryFolder folder;
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser{&log};
    CSkinModel model{nullptr, nullptr, &log};
    CSkinModelFactory factory{&log, &parser, &model, nullptr};
};

inline const char* KindName(EChain kind)
{
    switch (kind)
    {
    case EChain::Link:
        return "PARAM_LINK";
    case EChain::Connection:
        return "PARAM_CONNECTION";
    case EChain::StringLink:
        return "STRING_LINK";
    case EChain::Formula:
        return "FORMULA_PARAM";
    }
    return "";
}

/// `count` copies of `body`, each with "#" replaced by its index from 1 and
/// "@" by the index before it.
inline std::string Repeated(int count, const std::string& body)
{
    std::string text;
    for (int k = 1; k <= count; ++k)
    {
        for (const char c : body)
        {
            if (c == '#')
                text += std::to_string(k);
            else if (c == '@')
                text += std::to_string(k - 1);
            else
                text += c;
        }
    }
    return text;
}

} // namespace Orvex::SkinEngine::Testing
