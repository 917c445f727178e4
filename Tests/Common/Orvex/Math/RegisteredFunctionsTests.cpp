#include "Orvex/Core/Runtime/ObjectsFactory.h"
#include "Orvex/Core/Serialization/XmlDataObject.h"
#include "Orvex/Math/BinaryLibraryFunction.h"
#include "Orvex/Math/Constant.h"
#include "Orvex/Math/ConstantBinaryFunction.h"
#include "Orvex/Math/ConstantComposition.h"
#include "Orvex/Math/ConstantFunction.h"
#include "Orvex/Math/ConstantsCombination.h"
#include "Orvex/Math/Function.h"
#include "Orvex/Math/FunctionMember.h"
#include "Orvex/Math/FunctionProxy.h"
#include "Orvex/Math/FunctionsCombination.h"
#include "Orvex/Math/FunctionsComposition.h"
#include "Orvex/Math/FunctionsLibrary.h"
#include "Orvex/Math/FunctionsOperation.h"
#include "Orvex/Math/LibraryFunction.h"
#include "Orvex/Math/SweptCurvesFunction.h"
#include "Orvex/Math/SweptValues.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Orvex::Math {
namespace {

using namespace FunctionsLibrary;

// Every class is looked at in the same points: functions of one variable at each
// x and each y, functions of two variables at each pair. The pairs tell apart
// the library functions that agree elsewhere (And and Or differ only at (0, 3)).
struct SProbe
{
    float x;
    float y;
};
const SProbe Probes[] = {{-1.5f, 2.0f}, {0.0f, 3.0f}, {0.0f, -0.0f}, {0.75f, 0.25f}, {2.5f, 2.5f}};

/// What a class of interface I is expected to give: a function of the same
/// variables, or a value for constants.
template <class I>
struct TReference;
template <>
struct TReference<IFunction>
{
    using Type = std::function<float(float)>;
};
template <>
struct TReference<IBinaryFunction>
{
    using Type = std::function<float(float, float)>;
};
template <>
struct TReference<IConstant>
{
    using Type = float;
};

std::vector<float> ValuesOf(const std::function<float(float)>& f)
{
    std::vector<float> values;
    for (const SProbe& p : Probes)
    {
        values.push_back(f(p.x));
        values.push_back(f(p.y));
    }
    return values;
}

std::vector<float> ValuesOf(const std::function<float(float, float)>& f)
{
    std::vector<float> values;
    for (const SProbe& p : Probes)
        values.push_back(f(p.x, p.y));
    return values;
}

std::vector<float> ValuesOf(float value)
{
    return {value};
}

std::vector<float> ValuesOf(const IFunction& f)
{
    return ValuesOf([&f](float x) { return f.Evaluate(x); });
}

std::vector<float> ValuesOf(const IBinaryFunction& f)
{
    return ValuesOf([&f](float x, float y) { return f.Evaluate(x, y); });
}

std::vector<float> ValuesOf(const IConstant& f)
{
    return ValuesOf(f.GetValue());
}

/// Values computed the same way must match to the bit (not-a-number matching
/// not-a-number); a relative `tolerance` allows for references computed along
/// another path.
void ExpectSameProbeValues(const std::vector<float>& expected, const std::vector<float>& actual,
                           float tolerance = 0.0f)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        if (std::isnan(expected[i]))
            EXPECT_TRUE(std::isnan(actual[i])) << "value " << i << ": " << actual[i];
        else if (tolerance > 0.0f)
            EXPECT_NEAR(expected[i], actual[i], tolerance * std::fabs(expected[i])) << "value " << i;
        else
            EXPECT_EQ(expected[i], actual[i]) << "value " << i;
    }
}

/// The object written as the member "function" of an XML document, printed.
std::string XmlTextOf(const Serialization::ITypeSerializable* object)
{
    Serialization::CXmlDataObject document("Functions", 0);
    EXPECT_TRUE(WriteFunctionMember(document, "function", object));
    char* text = nullptr;
    EXPECT_TRUE(document.SaveString(text));
    const std::string result = text != nullptr ? text : "";
    delete[] text;
    return result;
}

/// The member "function" of the XML text read back as an I.
template <class I>
std::unique_ptr<I> ReadXmlText(const std::string& text)
{
    Serialization::CXmlDataObject document("Functions", 0);
    EXPECT_TRUE(document.LoadStream(text.c_str(), static_cast<int>(text.size())));
    return std::unique_ptr<I>(ReadFunctionMember<I>(document, "function"));
}

class IRegisteredClass
{
public:
    virtual ~IRegisteredClass() = default;
    virtual const char* GetTypeId() const = 0;
    virtual void Check() const = 0;
};

/// The type identifier of the object created under `typeId` as class C itself,
/// none when nothing is created.
template <class C>
std::optional<std::string> TypeIdCreatedAsItself(const char* typeId)
{
    const std::unique_ptr<C> asItself(static_cast<C*>(Runtime::CreateObject(typeId, typeId)));
    if (asItself == nullptr)
        return std::nullopt;
    return std::string(asItself->GetTypeId());
}

/// One row of the table: a class registered as I under `typeId`, what its
/// default object gives, and an object with content of its own (the default
/// object when there is none) with what that one gives. Only the class's own
/// identifier and its creation as itself depend on the class: a row's checks
/// are compiled once for each interface, not once for each of the many classes.
template <class I>
class TRegisteredClass : public IRegisteredClass
{
public:
    using Reference = typename TReference<I>::Type;
    using CreatedAsItself = std::optional<std::string> (*)(const char* typeId);

    TRegisteredClass(const char* typeId, const char* classTypeId, CreatedAsItself createdAsItself,
                     Reference defaultValues, std::function<I*()> makeSample, Reference sampleValues,
                     float tolerance)
        : m_TypeId(typeId), m_ClassTypeId(classTypeId), m_CreatedAsItself(createdAsItself),
          m_DefaultValues(defaultValues), m_MakeSample(makeSample), m_SampleValues(sampleValues),
          m_Tolerance(tolerance)
    {
    }

    const char* GetTypeId() const override { return m_TypeId; }

    void Check() const override
    {
        EXPECT_STREQ(m_TypeId, m_ClassTypeId);

        const std::optional<std::string> asItself = m_CreatedAsItself(m_TypeId);
        ASSERT_TRUE(asItself.has_value());
        EXPECT_STREQ(m_TypeId, asItself->c_str());

        std::unique_ptr<I> object(static_cast<I*>(Runtime::CreateObject(m_TypeId, I::InterfaceId)));
        ASSERT_NE(nullptr, object);
        EXPECT_STREQ(m_TypeId, object->GetTypeId());
        ExpectSameProbeValues(ValuesOf(m_DefaultValues), ValuesOf(*object), m_Tolerance);
        ExpectNoOtherFactory();

        if (m_MakeSample)
        {
            object.reset(m_MakeSample());
            ExpectSameProbeValues(ValuesOf(m_SampleValues), ValuesOf(*object), m_Tolerance);
        }
        const std::vector<float> values = ValuesOf(*object);

        const std::unique_ptr<I> clone(object->Clone());
        ASSERT_NE(nullptr, clone);
        EXPECT_NE(object.get(), clone.get());
        EXPECT_STREQ(m_TypeId, clone->GetTypeId());
        const std::string text = XmlTextOf(object.get());
        // The clone must not share anything with its source.
        object.reset();
        ExpectSameProbeValues(values, ValuesOf(*clone));

        const std::unique_ptr<I> read = ReadXmlText<I>(text);
        ASSERT_NE(nullptr, read) << text;
        EXPECT_STREQ(m_TypeId, read->GetTypeId());
        ExpectSameProbeValues(values, ValuesOf(*read));
        EXPECT_EQ(text, XmlTextOf(read.get())) << "what is read writes itself as it was written";
    }

private:
    // The identifier names this class for its own interface only, and only in
    // the letter case of its table.
    void ExpectNoOtherFactory() const
    {
        for (const char* interfaceId :
             {IFunction::InterfaceId, IBinaryFunction::InterfaceId, IConstant::InterfaceId})
        {
            if (interfaceId != I::InterfaceId)
            {
                EXPECT_EQ(nullptr, Runtime::CreateObject(m_TypeId, interfaceId)) << interfaceId;
            }
        }
        std::string otherCase(m_TypeId);
        for (char& c : otherCase)
            c = static_cast<char>(std::islower(static_cast<unsigned char>(c)) ? std::toupper(c) : std::tolower(c));
        EXPECT_EQ(nullptr, Runtime::CreateObject(otherCase.c_str(), I::InterfaceId)) << otherCase;
    }

    const char* m_TypeId;
    const char* m_ClassTypeId;
    CreatedAsItself m_CreatedAsItself;
    Reference m_DefaultValues;
    std::function<I*()> m_MakeSample;
    Reference m_SampleValues;
    float m_Tolerance;
};

template <class C, class I>
std::shared_ptr<IRegisteredClass> Registered(const char* typeId, typename TReference<I>::Type defaultValues,
                                             std::function<I*()> makeSample = nullptr,
                                             typename TReference<I>::Type sampleValues = {}, float tolerance = 0.0f)
{
    return std::make_shared<TRegisteredClass<I>>(typeId, C::TypeId, &TypeIdCreatedAsItself<C>, defaultValues,
                                                 makeSample, sampleValues, tolerance);
}

/// A library class: stateless, so its default object is its sample, and it
/// gives what F gives.
template <auto F>
std::shared_ptr<IRegisteredClass> Library(const char* typeId)
{
    if constexpr (std::is_same_v<decltype(F), float (*)(float)>)
        return Registered<TFunction<F>, IFunction>(typeId, F);
    else
        return Registered<TBinaryFunction<F>, IBinaryFunction>(typeId, F);
}

template <float (*F)(float)>
const IFunction* CloneOf()
{
    return TFunction<F>::GetInstance()->Clone();
}

template <float (*F)(float, float)>
const IBinaryFunction* CloneOf()
{
    return TBinaryFunction<F>::GetInstance()->Clone();
}

/// An owning aggregate C over the functions given, an empty slot for each null.
template <class C>
IFunction* Aggregate(std::initializer_list<const IFunction*> functions)
{
    C* aggregate = new C(static_cast<int>(functions.size()), 1);
    int index = 0;
    for (const IFunction* function : functions)
        aggregate->SetFunction(index++, function);
    return aggregate;
}

// Every class of the subsystem that is created by type identifier, with the
// identifiers its objects are stored under.
const std::vector<std::shared_ptr<IRegisteredClass>> RegisteredClasses = {
    Library<&Identity>("{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}"),
    Library<&Negate>("{69196412-EAD8-45aa-B0F6-BD128B2E5E8E}"),
    Library<&Square>("{F31A0DDB-1670-420a-AA0B-4AED41271DBC}"),
    Library<&SquareRoot>("{9BA5267D-D300-4315-8C25-BDF46423F139}"),
    Library<&Exp>("{40211AEA-B310-4254-BE94-B7E5B99CE707}"),
    Library<&Log>("{7367BBAB-A156-48b9-A512-4F1912C56839}"),
    Library<&NormExp>("{FB1F81BF-F8E7-40ba-8EBE-403988A2E994}"),
    Library<&NormLog>("{94E073D9-BACD-49be-B08C-A70980F5E84E}"),
    Library<&NormExp1>("{8D0E0F88-5C79-4f48-AD24-1C6BE1A8904B}"),
    Library<&NormLog1>("{10DF14BD-357A-4458-905B-369AD2FD8B21}"),
    Library<&NormExp2>("{47C095AC-4502-4b60-97D3-B3D3F3A7A87A}"),
    Library<&NormLog2>("{716AB1B3-FEA8-4dec-B3EA-99B1CCDF852D}"),
    Library<&NormExp3>("{F9CA1474-22AE-400b-AFC8-D9A077738A81}"),
    Library<&NormLog3>("{7F4CF089-3DF2-40e4-83F3-736603B40160}"),
    Library<&TodB>("{9C5BC273-DBD2-4900-B2C7-BAA8A4284487}"),
    Library<&FromdB>("{18C4A2D7-BD79-486a-B12E-B21F32FBBF0F}"),
    Library<&Not>("{F6D3F1CB-9FC7-414e-A0EF-A5D60928AC52}"),
    Library<&Cos>("{8D84EA0E-1D78-4169-96A2-A6C37A8ACD46}"),
    Library<&Sin>("{50F1B4E0-13CD-42b1-AD49-4D63F0CF2432}"),
    Library<&Tan>("{4E0F4888-B561-4e5a-9563-315B667D1E18}"),
    Library<&Cosh>("{83C7C189-D7BB-4b92-899F-892D82545E44}"),
    Library<&Sinh>("{07429AE8-D018-4df8-B2F3-C9534773818F}"),
    Library<&Tanh>("{37350F24-0D6A-43ac-BAF2-EC78838DA237}"),
    Library<&Floor>("{D40F8690-718C-4618-8C0F-0557C0DE4093}"),
    Library<&Ceil>("{BC7532AE-67AC-4498-9173-B49FBADBBCD8}"),
    Library<&Round>("{D5FB4F0A-614D-422e-877F-87FB9894ADCB}"),
    Library<&Abs>("{7D162F87-5903-4052-9DE6-1A40211A5812}"),

    Library<&Average>("{9038848C-7E52-4f6e-AE4A-ED90434DA85A}"),
    Library<&Max>("{B48E24EF-CB0D-4bc6-B55E-370474A89CE7}"),
    Library<&Min>("{95C6E20A-3D3C-4087-AE9E-33900A0BE55C}"),
    Library<&Sum>("{A5E6BA89-DBC5-4659-BCAB-6CAD11C0FDB3}"),
    Library<&Difference>("{B32E9916-D75D-4a9f-B240-C07B49A87E16}"),
    Library<&Product>("{6CD1764A-CCA1-4872-B522-E5D286388A08}"),
    Library<&Power>("{F9BD87B6-6B43-4678-BF35-84EB34DC47C2}"),
    Library<&Division>("{B5669294-5F80-4c67-B405-5D4B61363532}"),
    Library<&Module>("{5300A115-1DD0-4694-B21A-6D6E1232AF8A}"),
    Library<&Distance>("{9704DD1D-629D-45ea-AB62-D54657D47EC9}"),
    Library<&Equality>("{63B8D979-D152-438a-87B6-B48231AA2B6E}"),
    Library<&NotEqual>("{BA4B3571-18B4-41af-90BE-C43889CFB186}"),
    Library<&LowerThan>("{A8DC6D2E-36B4-4c13-859A-A79594E40ABA}"),
    Library<&LowerThanEqual>("{AEE0F237-8EEC-43fc-B440-EFA3DC05AA2E}"),
    Library<&GreaterThan>("{7C4EE5B2-03D0-4d5c-A040-35E565535C0A}"),
    Library<&GreaterThanEqual>("{1840E00F-B2A7-46e7-B48B-79ECC2E61AEA}"),
    Library<&And>("{CB069C1A-0CF5-46e2-B43F-E0DDDCDC739F}"),
    Library<&Or>("{31547569-62DE-4f2d-817B-E272ACD7E188}"),
    Library<&X>("{665E9CCB-3130-40d1-A010-CF45501EF826}"),
    Library<&Y>("{5B8476AC-CC3B-4cd5-9F3B-3AB71CE7E2D0}"),

    // 0.1 has no exact float: it must come back to the bit.
    Registered<CConstant, IConstant>(
        "{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}", 0.0f, [] { return new CConstant(0.1f); }, 0.1f),
    // The square root of (0.1 + 16), two levels of members deep.
    Registered<CConstantComposition, IConstant>(
        "{83F37E7C-0ABF-4083-9F35-DD6310CC0951}", 0.0f,
        [] {
            return new CConstantComposition(
                CloneOf<&SquareRoot>(),
                new CConstantsCombination(new CConstant(0.1f), new CConstant(16.0f), CloneOf<&Sum>(), 1), 1);
        },
        sqrtf(16.1f)),
    // 2 to the power of minus 3.
    Registered<CConstantsCombination, IConstant>(
        "{5145420A-1DCF-449e-8AC4-0006CF96D0F2}", 0.0f,
        [] {
            return new CConstantsCombination(new CConstant(2.0f),
                                             new CConstantComposition(CloneOf<&Negate>(), new CConstant(3.0f), 1),
                                             CloneOf<&Power>(), 1);
        },
        0.125f),
    Registered<CConstantFunction, IFunction>(
        "{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}", [](float) { return 0.0f; },
        [] { return new CConstantFunction(-1.25f); }, [](float) { return -1.25f; }),
    Registered<CConstantBinaryFunction, IBinaryFunction>(
        "{D21815E0-885C-4996-B493-90E08E953055}", [](float, float) { return 0.0f; },
        [] { return new CConstantBinaryFunction(3e-7f); }, [](float, float) { return 3e-7f; }),

    Registered<TFunctionsOperation<&Sum>, IFunction>(
        "{B8280134-87FF-44ae-809E-1B645160B214}", [](float) { return 0.0f; },
        [] {
            return Aggregate<TFunctionsOperation<&Sum>>({CloneOf<&Square>(), new CConstantFunction(1.0f), nullptr});
        },
        [](float x) { return x * x + 1.0f; }),
    Registered<TFunctionsOperation<&Difference>, IFunction>(
        "{F95377FF-6828-4a2d-8CB9-2A63C47EA65D}", [](float) { return 0.0f; },
        [] {
            return Aggregate<TFunctionsOperation<&Difference>>({nullptr, CloneOf<&Identity>()});
        },
        [](float x) { return 0.0f - x; }),
    Registered<TFunctionsOperation<&Product>, IFunction>(
        "{3D5E106B-C306-476c-8817-24E755168A5C}", [](float) { return 0.0f; },
        [] {
            return Aggregate<TFunctionsOperation<&Product>>({CloneOf<&Identity>(), CloneOf<&Negate>()});
        },
        [](float x) { return x * -x; }),
    Registered<TFunctionsOperation<&Division>, IFunction>(
        "{41B8F3B2-540C-4c85-B874-FFA435C71129}", [](float) { return 0.0f; },
        [] {
            return Aggregate<TFunctionsOperation<&Division>>({new CConstantFunction(1.0f), CloneOf<&Exp>()});
        },
        [](float x) { return 1.0f / expf(x); }),
    Registered<CFunctionsComposition, IFunction>(
        "{C6B18AB7-10C4-46c3-975E-91255060ECA9}", [](float x) { return x; },
        [] {
            return Aggregate<CFunctionsComposition>({CloneOf<&Square>(), nullptr, CloneOf<&Negate>()});
        },
        [](float x) { return -(x * x); }),
    Registered<CBinaryFunctionComposition, IBinaryFunction>(
        "{D9BEEC6F-C530-46c7-A19C-FF009E5E2C26}", &Average,
        [] { return new CBinaryFunctionComposition(CloneOf<&Square>(), CloneOf<&Sum>(), 1); },
        [](float x, float y) { return (x + y) * (x + y); }),
    Registered<CFunctionsCombination, IFunction>(
        "{FA439331-DF20-4e00-8922-1FEEE83F9B39}", [](float x) { return Average(x, x); },
        [] { return new CFunctionsCombination(CloneOf<&Square>(), CloneOf<&Negate>(), CloneOf<&Difference>(), 1); },
        [](float x) { return x * x - -x; }),
    Registered<CBinaryFunctionsCombination, IBinaryFunction>(
        "{A8FBFEF4-0FFE-41a6-83AC-D8B94B84AABF}",
        [](float x, float y) { return Average(Average(x, y), Average(x, y)); },
        [] { return new CBinaryFunctionsCombination(CloneOf<&X>(), CloneOf<&Y>(), CloneOf<&Division>(), 1); },
        &Division),
    Registered<CFunctionProxy, IFunction>(
        "{709DCE8B-8C2B-44c4-AF00-EF02D7F53121}", &Identity, [] { return new CFunctionProxy(CloneOf<&Cos>(), 1); },
        &Cos),
    Registered<CBinaryFunctionProxy, IBinaryFunction>(
        "{3F409A8F-20F5-4531-80DA-99441215C125}", &Average,
        [] { return new CBinaryFunctionProxy(CloneOf<&Power>(), 1); }, &Power),

    // Samples 1, 3 and 2 at the times 0, 1 and 2, and -1 before them: the value
    // rises to 3 and falls to 2, the newest one.
    Registered<CSweptValues, IFunction>(
        "{852FDB81-5DDA-4440-9598-AF98A8CFBC3D}", [](float) { return 0.0f; },
        [] {
            auto* values = new CSweptValues();
            values->SetPointsCount(4);
            values->SetDefaultValue(-1.0f);
            values->AddValue(0.0f, 1.0f);
            values->AddValue(1.0f, 3.0f);
            values->AddValue(2.0f, 2.0f);
            return values;
        },
        [](float x) {
            const float time = 2.0f + (x < 0.0f ? x : 0.0f);
            if (time < 0.0f)
                return -1.0f;
            return time <= 1.0f ? 1.0f + 2.0f * time : 3.0f - (time - 1.0f);
        },
        1e-6f),
    // The constant 1 at the time 0, then the identity from the time 1 on; 0
    // before them.
    Registered<CSweptCurvesFunction, IBinaryFunction>(
        "{D4E5AB2C-72BD-446e-BC18-BA7745DCA94A}", [](float, float) { return 0.0f; },
        [] {
            auto* curves = new CSweptCurvesFunction();
            curves->SetPointsCount(2);
            curves->AddCurve(0.0f, CConstantFunction(1.0f));
            curves->AddCurve(1.0f, *TFunction<&Identity>::GetInstance());
            return curves;
        },
        [](float t, float v) {
            const float time = 1.0f + (t < 0.0f ? t : 0.0f);
            if (time < 0.0f)
                return 0.0f;
            return (1.0f - time) * 1.0f + time * v;
        },
        1e-6f),
};

TEST(RegisteredFunctions, EveryClassIsCreatedByItsIdentifiersClonedAndStoredInXml)
{
    for (const auto& registered : RegisteredClasses)
    {
        SCOPED_TRACE(registered->GetTypeId());
        registered->Check();
    }
}

} // namespace
} // namespace Orvex::Math
