#include "Orvex/Audio/DSP/Algorithm/BiquadFrequencyResponse.h"
#include "Orvex/Audio/Plugin/Core/MIDICCSetting.h"
#include "Orvex/Core/Runtime/DynamicObject.h"
#include "Orvex/Core/Runtime/ObjectsFactory.h"
#include "Orvex/Core/Serialization/DataBuffer.h"
#include "Orvex/Math/BinaryLibraryFunction.h"
#include "Orvex/Math/Constant.h"
#include "Orvex/Math/ConstantBinaryFunction.h"
#include "Orvex/Math/ConstantComposition.h"
#include "Orvex/Math/ConstantFunction.h"
#include "Orvex/Math/ConstantsCombination.h"
#include "Orvex/Math/Function.h"
#include "Orvex/Math/FunctionProxy.h"
#include "Orvex/Math/FunctionsCombination.h"
#include "Orvex/Math/FunctionsComposition.h"
#include "Orvex/Math/FunctionsLibrary.h"
#include "Orvex/Math/FunctionsOperation.h"
#include "Orvex/Math/LibraryFunction.h"
#include "Orvex/Math/SweptCurvesFunction.h"
#include "Orvex/Math/SweptValues.h"

#include <gtest/gtest.h>

#include <memory>

// What the plug-in module sets up while it loads, before the host calls its
// entry, listed in one place. This program links the subsystem archives whole,
// as the module does, so its registry holds what the module's holds.
//
// Not listed here because nothing is set up for them at load: the identifiers
// of the interfaces dynamic objects answer to (DataModel::TInterfaceId) and
// the settings dialog's sizes are compile-time constants; native views and
// windows carry their framework objects themselves (adapted views go through
// a map made on first use), and selectors are registered by the run-time
// classes that send them. CAudioPluginDefaultSettings is never stored
// polymorphically, so it reports no type identifier. The product information
// is the entry file's own; the module's tests read it. The table of shared
// models is the plug-in model's own static, which its tests reach through the
// plug-in models that share one.

namespace Orvex {
namespace {

using namespace Math::FunctionsLibrary;

/// The identifier a class is filed under as interface I; stored state names
/// these, so they are checked character for character.
template <class I>
constexpr const char* InterfaceIdOf = nullptr;
template <>
constexpr const char* InterfaceIdOf<Math::IConstant> = "{EAD44198-7EE3-4880-BC12-476597EF40AA}";
template <>
constexpr const char* InterfaceIdOf<Math::IFunction> = "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}";
template <>
constexpr const char* InterfaceIdOf<Math::IBinaryFunction> = "{C3FE0CFA-7AAC-413b-B803-A9B885B86EE1}";

/// Whether the registry makes a new C for the pair, seen as I.
template <class C, class I>
bool MakesTheClass(const char* typeId, const char* interfaceId)
{
    std::unique_ptr<I> object(static_cast<I*>(Runtime::CreateObject(typeId, interfaceId)));
    return object != nullptr && dynamic_cast<C*>(object.get()) != nullptr;
}

/// One class filed in the registry at load: under its identifier twice, and
/// under its identifier and its interface's unless it is filed as itself only.
struct SLoadedClass
{
    const char* typeId;
    /// Null for a class filed as itself only.
    const char* interfaceId;
    bool (*makesItself)(const char* typeId, const char* interfaceId);
    bool (*makesAsInterface)(const char* typeId, const char* interfaceId);
};

template <class C, class I>
SLoadedClass Filed(const char* typeId)
{
    return {typeId, InterfaceIdOf<I>, &MakesTheClass<C, C>, &MakesTheClass<C, I>};
}

template <class C>
SLoadedClass FiledAsItself(const char* typeId)
{
    return {typeId, nullptr, &MakesTheClass<C, C>, nullptr};
}

const SLoadedClass LoadedClasses[] = {
    // Library functions of two variables.
    Filed<Math::TBinaryFunction<&Average>, Math::IBinaryFunction>("{9038848C-7E52-4f6e-AE4A-ED90434DA85A}"),
    Filed<Math::TBinaryFunction<&Max>, Math::IBinaryFunction>("{B48E24EF-CB0D-4bc6-B55E-370474A89CE7}"),
    Filed<Math::TBinaryFunction<&Min>, Math::IBinaryFunction>("{95C6E20A-3D3C-4087-AE9E-33900A0BE55C}"),
    Filed<Math::TBinaryFunction<&Sum>, Math::IBinaryFunction>("{A5E6BA89-DBC5-4659-BCAB-6CAD11C0FDB3}"),
    Filed<Math::TBinaryFunction<&Difference>, Math::IBinaryFunction>("{B32E9916-D75D-4a9f-B240-C07B49A87E16}"),
    Filed<Math::TBinaryFunction<&Product>, Math::IBinaryFunction>("{6CD1764A-CCA1-4872-B522-E5D286388A08}"),
    Filed<Math::TBinaryFunction<&Power>, Math::IBinaryFunction>("{F9BD87B6-6B43-4678-BF35-84EB34DC47C2}"),
    Filed<Math::TBinaryFunction<&Division>, Math::IBinaryFunction>("{B5669294-5F80-4c67-B405-5D4B61363532}"),
    Filed<Math::TBinaryFunction<&Module>, Math::IBinaryFunction>("{5300A115-1DD0-4694-B21A-6D6E1232AF8A}"),
    Filed<Math::TBinaryFunction<&Distance>, Math::IBinaryFunction>("{9704DD1D-629D-45ea-AB62-D54657D47EC9}"),
    Filed<Math::TBinaryFunction<&Equality>, Math::IBinaryFunction>("{63B8D979-D152-438a-87B6-B48231AA2B6E}"),
    Filed<Math::TBinaryFunction<&NotEqual>, Math::IBinaryFunction>("{BA4B3571-18B4-41af-90BE-C43889CFB186}"),
    Filed<Math::TBinaryFunction<&LowerThan>, Math::IBinaryFunction>("{A8DC6D2E-36B4-4c13-859A-A79594E40ABA}"),
    Filed<Math::TBinaryFunction<&LowerThanEqual>, Math::IBinaryFunction>("{AEE0F237-8EEC-43fc-B440-EFA3DC05AA2E}"),
    Filed<Math::TBinaryFunction<&GreaterThan>, Math::IBinaryFunction>("{7C4EE5B2-03D0-4d5c-A040-35E565535C0A}"),
    Filed<Math::TBinaryFunction<&GreaterThanEqual>, Math::IBinaryFunction>("{1840E00F-B2A7-46e7-B48B-79ECC2E61AEA}"),
    Filed<Math::TBinaryFunction<&And>, Math::IBinaryFunction>("{CB069C1A-0CF5-46e2-B43F-E0DDDCDC739F}"),
    Filed<Math::TBinaryFunction<&Or>, Math::IBinaryFunction>("{31547569-62DE-4f2d-817B-E272ACD7E188}"),
    Filed<Math::TBinaryFunction<&X>, Math::IBinaryFunction>("{665E9CCB-3130-40d1-A010-CF45501EF826}"),
    Filed<Math::TBinaryFunction<&Y>, Math::IBinaryFunction>("{5B8476AC-CC3B-4cd5-9F3B-3AB71CE7E2D0}"),

    // Library functions of one variable.
    Filed<Math::TFunction<&Identity>, Math::IFunction>("{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}"),
    Filed<Math::TFunction<&Negate>, Math::IFunction>("{69196412-EAD8-45aa-B0F6-BD128B2E5E8E}"),
    Filed<Math::TFunction<&Square>, Math::IFunction>("{F31A0DDB-1670-420a-AA0B-4AED41271DBC}"),
    Filed<Math::TFunction<&SquareRoot>, Math::IFunction>("{9BA5267D-D300-4315-8C25-BDF46423F139}"),
    Filed<Math::TFunction<&Exp>, Math::IFunction>("{40211AEA-B310-4254-BE94-B7E5B99CE707}"),
    Filed<Math::TFunction<&Log>, Math::IFunction>("{7367BBAB-A156-48b9-A512-4F1912C56839}"),
    Filed<Math::TFunction<&NormExp>, Math::IFunction>("{FB1F81BF-F8E7-40ba-8EBE-403988A2E994}"),
    Filed<Math::TFunction<&NormLog>, Math::IFunction>("{94E073D9-BACD-49be-B08C-A70980F5E84E}"),
    Filed<Math::TFunction<&NormExp1>, Math::IFunction>("{8D0E0F88-5C79-4f48-AD24-1C6BE1A8904B}"),
    Filed<Math::TFunction<&NormLog1>, Math::IFunction>("{10DF14BD-357A-4458-905B-369AD2FD8B21}"),
    Filed<Math::TFunction<&NormExp2>, Math::IFunction>("{47C095AC-4502-4b60-97D3-B3D3F3A7A87A}"),
    Filed<Math::TFunction<&NormLog2>, Math::IFunction>("{716AB1B3-FEA8-4dec-B3EA-99B1CCDF852D}"),
    Filed<Math::TFunction<&NormExp3>, Math::IFunction>("{F9CA1474-22AE-400b-AFC8-D9A077738A81}"),
    Filed<Math::TFunction<&NormLog3>, Math::IFunction>("{7F4CF089-3DF2-40e4-83F3-736603B40160}"),
    Filed<Math::TFunction<&TodB>, Math::IFunction>("{9C5BC273-DBD2-4900-B2C7-BAA8A4284487}"),
    Filed<Math::TFunction<&FromdB>, Math::IFunction>("{18C4A2D7-BD79-486a-B12E-B21F32FBBF0F}"),
    Filed<Math::TFunction<&Not>, Math::IFunction>("{F6D3F1CB-9FC7-414e-A0EF-A5D60928AC52}"),
    Filed<Math::TFunction<&Cos>, Math::IFunction>("{8D84EA0E-1D78-4169-96A2-A6C37A8ACD46}"),
    Filed<Math::TFunction<&Sin>, Math::IFunction>("{50F1B4E0-13CD-42b1-AD49-4D63F0CF2432}"),
    Filed<Math::TFunction<&Tan>, Math::IFunction>("{4E0F4888-B561-4e5a-9563-315B667D1E18}"),
    Filed<Math::TFunction<&Cosh>, Math::IFunction>("{83C7C189-D7BB-4b92-899F-892D82545E44}"),
    Filed<Math::TFunction<&Sinh>, Math::IFunction>("{07429AE8-D018-4df8-B2F3-C9534773818F}"),
    Filed<Math::TFunction<&Tanh>, Math::IFunction>("{37350F24-0D6A-43ac-BAF2-EC78838DA237}"),
    Filed<Math::TFunction<&Floor>, Math::IFunction>("{D40F8690-718C-4618-8C0F-0557C0DE4093}"),
    Filed<Math::TFunction<&Ceil>, Math::IFunction>("{BC7532AE-67AC-4498-9173-B49FBADBBCD8}"),
    Filed<Math::TFunction<&Round>, Math::IFunction>("{D5FB4F0A-614D-422e-877F-87FB9894ADCB}"),
    Filed<Math::TFunction<&Abs>, Math::IFunction>("{7D162F87-5903-4052-9DE6-1A40211A5812}"),

    Filed<Math::CBinaryFunctionComposition, Math::IBinaryFunction>("{D9BEEC6F-C530-46c7-A19C-FF009E5E2C26}"),
    Filed<Math::CBinaryFunctionProxy, Math::IBinaryFunction>("{3F409A8F-20F5-4531-80DA-99441215C125}"),
    Filed<Math::CBinaryFunctionsCombination, Math::IBinaryFunction>("{A8FBFEF4-0FFE-41a6-83AC-D8B94B84AABF}"),
    Filed<Audio::DSP::Algorithm::CBiquadGain, Math::IFunction>("{F5A5C4CC-51D6-49ec-A269-A3B2B1E8037E}"),
    Filed<Audio::DSP::Algorithm::CBiquadPhaseShift, Math::IFunction>("{EAC674E4-4C25-46bd-8D83-F9BB83604BA7}"),
    Filed<Math::CConstant, Math::IConstant>("{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}"),
    Filed<Math::CConstantBinaryFunction, Math::IBinaryFunction>("{D21815E0-885C-4996-B493-90E08E953055}"),
    Filed<Math::CConstantComposition, Math::IConstant>("{83F37E7C-0ABF-4083-9F35-DD6310CC0951}"),
    Filed<Math::CConstantFunction, Math::IFunction>("{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}"),
    Filed<Math::CConstantsCombination, Math::IConstant>("{5145420A-1DCF-449e-8AC4-0006CF96D0F2}"),
    FiledAsItself<Serialization::CDataBuffer>("{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}"),
    Filed<Math::CFunctionProxy, Math::IFunction>("{709DCE8B-8C2B-44c4-AF00-EF02D7F53121}"),
    Filed<Math::CFunctionsCombination, Math::IFunction>("{FA439331-DF20-4e00-8922-1FEEE83F9B39}"),
    Filed<Math::CFunctionsComposition, Math::IFunction>("{C6B18AB7-10C4-46c3-975E-91255060ECA9}"),
    Filed<Math::TFunctionsOperation<&Difference>, Math::IFunction>("{F95377FF-6828-4a2d-8CB9-2A63C47EA65D}"),
    Filed<Math::TFunctionsOperation<&Product>, Math::IFunction>("{3D5E106B-C306-476c-8817-24E755168A5C}"),
    Filed<Math::TFunctionsOperation<&Division>, Math::IFunction>("{41B8F3B2-540C-4c85-B874-FFA435C71129}"),
    Filed<Math::TFunctionsOperation<&Sum>, Math::IFunction>("{B8280134-87FF-44ae-809E-1B645160B214}"),
    FiledAsItself<Audio::Plugin::CMIDICCSetting>("{F6541269-6409-4db8-B203-22D1BA7AD106}"),
    Filed<Math::CSweptCurvesFunction, Math::IBinaryFunction>("{D4E5AB2C-72BD-446e-BC18-BA7745DCA94A}"),
    Filed<Math::CSweptValues, Math::IFunction>("{852FDB81-5DDA-4440-9598-AF98A8CFBC3D}"),
};

TEST(StaticRegistrations, EveryClassIsFiledUnderItsIdentifiersAndNotAsAnotherInterface)
{
    for (const SLoadedClass& loaded : LoadedClasses)
    {
        SCOPED_TRACE(loaded.typeId);
        EXPECT_TRUE(loaded.makesItself(loaded.typeId, loaded.typeId));
        if (loaded.interfaceId != nullptr)
        {
            EXPECT_TRUE(loaded.makesAsInterface(loaded.typeId, loaded.interfaceId));
        }
        const char* notItsInterface = loaded.interfaceId == InterfaceIdOf<Math::IConstant>
                                          ? InterfaceIdOf<Math::IFunction>
                                          : InterfaceIdOf<Math::IConstant>;
        EXPECT_EQ(Runtime::CreateObject(loaded.typeId, notItsInterface), nullptr);
    }
}

TEST(StaticRegistrations, InterfaceAndTypeIdentifiersAreSet)
{
    EXPECT_STREQ(Math::IConstant::InterfaceId, InterfaceIdOf<Math::IConstant>);
    EXPECT_STREQ(Math::IFunction::InterfaceId, InterfaceIdOf<Math::IFunction>);
    EXPECT_STREQ(Math::IBinaryFunction::InterfaceId, InterfaceIdOf<Math::IBinaryFunction>);

    const Runtime::CDynamicObject dynamicObject;
    EXPECT_STREQ(dynamicObject.GetTypeInfo()->GetTypeId(), "{333790A5-1B99-4191-9302-B44A3503D4E4}");
}

} // namespace
} // namespace Orvex
