// A skin of N knobs bound to one parameter, side by side in one light
// parent, built into a headless skin window and torn down again, for N from
// 1,024 to 16,384: binding, placing and unbinding a widget should cost the
// same however many others share its parameter and its parent, so the time
// grows linearly with N (the complexity line at the end says so). The same
// for a chain of N formula parameters, each computed from the one before,
// written first to last and last to first (each formula is computed once
// at the load, whatever the order), for a lattice of means of N layers of
// five parameters (multiple links), and for a lattice of N levels of two formulas, each reading both of the
// level below, written from the last level to the first: every path through
// it (2 to the N) must not cost work of its own. And for N MODEL sections,
// each hung on what the earlier ones declared, or each setting a refresh
// time for the whole model.

#include "Orvex/GUI/Core/WidgetAdapter.h"
#include "Orvex/SkinEngine/UI/GUISkinWindow.h"
#include "Platform/Objects/Object.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/Window.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int KnobsPerRow = 64;
/// Units: pixels; the knob's picture is one frame of this size.
constexpr int KnobSize = 16;

/// The skin: one parameter and `knobs` knobs bound to it, in rows.
std::string MakeSkin(int knobs)
{
    std::string skin = "<SKIN><PARAM id=\"p\" min=\"0\" max=\"10\" default=\"3\"/><COLUMN>\n";
    for (int i = 0; i < knobs; i += KnobsPerRow)
    {
        skin += "<ROW>";
        for (int k = i; k < knobs && k < i + KnobsPerRow; ++k)
            skin += "<IMAGE_PARAM_KNOB param_id=\"p\" image=\"knob.png\"/>";
        skin += "</ROW>\n";
    }
    return skin + "</COLUMN></SKIN>\n";
}

/// The skin and its knob's picture in a temporary folder, removed when it
/// goes.
class CSkinFolder
{
public:
    explicit CSkinFolder(const std::string& skin)
        : m_Folder(std::filesystem::temp_directory_path() / ("orvex-widget-binding-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_Folder);
        std::ofstream(m_Folder / "skin.xml", std::ios::binary) << skin;
        cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, KnobSize, KnobSize);
        cairo_surface_write_to_png(picture, (m_Folder / "knob.png").c_str());
        cairo_surface_destroy(picture);
    }
    ~CSkinFolder() { std::filesystem::remove_all(m_Folder); }
    CSkinFolder(const CSkinFolder&) = delete;
    CSkinFolder& operator=(const CSkinFolder&) = delete;

    std::string GetSkinPath() const { return (m_Folder / "skin.xml").string(); }

private:
    std::filesystem::path m_Folder;
};

/// A borderless headless window for the skin window to live in.
class CHostWindow
{
public:
    CHostWindow()
        : m_Window(Platform::Windows::CWindow::Create(Platform::Objects::SRect{{0, 0}, {200, 150}},
                                                      Platform::Windows::BorderlessWindowMask))
    {
    }
    ~CHostWindow() { Platform::Objects::Release(m_Window); }
    CHostWindow(const CHostWindow&) = delete;
    CHostWindow& operator=(const CHostWindow&) = delete;

    Orvex::GUI::IWidget& Content() { return *Orvex::GUI::WrapNativeView(m_Window->GetContentView()); }

private:
    Platform::Windows::CWindow* m_Window;
};

/// The skin: `formulas` formula parameters, each the one before plus 1,
/// written from the last to the first with `lastFirst`, the last shown as
/// text.
std::string MakeFormulaChain(int formulas, bool lastFirst)
{
    std::string skin = "<SKIN><PARAM id=\"f0\" max=\"10\"/>\n";
    for (int k = 1; k <= formulas; ++k)
    {
        const int i = lastFirst ? formulas + 1 - k : k;
        skin +=
            "<FORMULA_PARAM id=\"f" + std::to_string(i) + "\" formula=\"f" + std::to_string(i - 1) + " + 1\"/>\n";
    }
    return skin + "<PARAM_TEXT param_id=\"f" + std::to_string(formulas) + "\"/></SKIN>\n";
}

/// The skin: layers 1 to `layers` of five parameters, each parameter above
/// the first the mean of the five below it (a multiple link each); the last
/// layer's first parameter shown as text.
std::string MakeMeanLattice(int layers)
{
    const auto id = [](int layer, int k) { return "m" + std::to_string(layer) + "_" + std::to_string(k); };
    std::string skin = "<SKIN>";
    for (int layer = 1; layer <= layers; ++layer)
    {
        std::string below;
        for (int k = 0; k < 5 && layer > 1; ++k)
            below += (k == 0 ? "" : ";") + id(layer - 1, k);
        for (int k = 0; k < 5; ++k)
        {
            skin += "<PARAM id=\"" + id(layer, k) + "\" max=\"1\" default=\"" + (k == 0 ? "1" : "0") + "\"/>";
            if (layer > 1)
                skin +=
                    "<PARAM_MULTI_LINK from=\"" + below + "\" to=\"" + id(layer, k) + "\" mux_function=\"mean\"/>";
        }
        skin += "\n";
    }
    return skin + "<PARAM_TEXT param_id=\"" + id(layers, 0) + "\"/></SKIN>\n";
}

/// The skin: levels 1 to `levels` of two formula parameters, a and b, each
/// computed from both of the level below, written last level first; level
/// 0 holds two parameters, the last level's a is shown as text.
std::string MakeFormulaLattice(int levels)
{
    std::string skin = "<SKIN><PARAM id=\"a0\" max=\"10\"/><PARAM id=\"b0\" max=\"10\" default=\"1\"/>\n";
    for (int k = levels; k >= 1; --k)
    {
        const std::string level = std::to_string(k);
        const std::string below = std::to_string(k - 1);
        skin += "<FORMULA_PARAM id=\"a" + level + "\" formula=\"a" + below + " + b" + below + "\"/>" +
                "<FORMULA_PARAM id=\"b" + level + "\" formula=\"a" + below + " - b" + below + "\"/>\n";
    }
    return skin + "<PARAM_TEXT param_id=\"a" + std::to_string(levels) + "\"/></SKIN>\n";
}

/// The skin: `formulas` formula parameters, each f0 plus its number and each
/// linked into H, and H linked into eight times as many parameters, those
/// links written first; H shown as text.
std::string MakeFormulasIntoOneParameter(int formulas)
{
    std::string skin = "<SKIN><PARAM id=\"f0\" max=\"10\"/><PARAM id=\"H\" max=\"1e9\"/>\n";
    for (int k = 1; k <= 8 * formulas; ++k)
        skin += "<PARAM id=\"q" + std::to_string(k) + "\" max=\"1e9\"/><PARAM_LINK from=\"H\" to=\"q" +
                std::to_string(k) + "\"/>\n";
    for (int k = 1; k <= formulas; ++k)
        skin += "<FORMULA_PARAM id=\"f" + std::to_string(k) + "\" formula=\"f0 + " + std::to_string(k) +
                "\" max=\"1e9\"/><PARAM_LINK from=\"f" + std::to_string(k) + "\" to=\"H\"/>\n";
    return skin + "<PARAM_TEXT param_id=\"H\"/></SKIN>\n";
}

/// The skin: `formulas` formula parameters, each the mean of all the others
/// plus one, so that every change of one changes all the others, round after
/// round, until the load's bound stops them; the first shown as text.
std::string MakeCompleteFormulaGroup(int formulas)
{
    std::string skin = "<SKIN>";
    for (int k = 0; k < formulas; ++k)
    {
        std::string others;
        for (int other = 0; other < formulas; ++other)
        {
            if (other != k)
                others += (others.empty() ? "g" : "+g") + std::to_string(other);
        }
        skin += "<FORMULA_PARAM id=\"g" + std::to_string(k) + "\" formula=\"(" + others + ")/" +
                std::to_string(formulas - 1) + "+1\" max=\"1e9\"/>\n";
    }
    return skin + "<PARAM_TEXT param_id=\"g0\"/></SKIN>\n";
}

/// The skin: `params` parameters, each written by a multiple link of the
/// negated mean of all of them, which keeps every one moving; the first
/// shown as text.
std::string MakeNegatedMeanGroup(int params)
{
    std::string skin = "<SKIN>";
    std::string all;
    for (int k = 0; k < params; ++k)
    {
        skin += "<PARAM id=\"m" + std::to_string(k) + "\" min=\"-1\" max=\"1\" default=\"0.5\"/>";
        all += (k == 0 ? "m" : ";m") + std::to_string(k);
    }
    for (int k = 0; k < params; ++k)
        skin +=
            "\n<PARAM_MULTI_LINK from=\"" + all + "\" to=\"m" + std::to_string(k) + "\" mux_function=\"-mean\"/>";
    return skin + "\n<PARAM_TEXT param_id=\"m0\"/></SKIN>\n";
}

/// The skin: `sections` MODEL sections after a first that holds p0, each
/// holding a parameter and, with `formulas`, a formula of the one before (p0
/// for the first), else a link from p0 into its parameter; a button on p0.
/// Each of those sections opens with `sectionAttributes`.
std::string MakeModelSections(int sections, bool formulas, const std::string& sectionAttributes = "")
{
    std::string skin = "<SKIN><MODEL><PARAM id=\"p0\" max=\"1e6\" default=\"5\" type=\"integer\"/></MODEL>\n";
    for (int k = 1; k <= sections; ++k)
    {
        const std::string id = std::to_string(k);
        skin += "<MODEL" + sectionAttributes + "><PARAM id=\"a" + id + "\" max=\"1e9\"/>";
        if (formulas)
            skin += "<FORMULA_PARAM id=\"f" + id + "\" formula=\"" + (k == 1 ? "p0" : "f" + std::to_string(k - 1)) +
                    " + 1\" max=\"1e9\"/><PARAM_LINK from=\"f" + id + "\" to=\"a" + id + "\"/>";
        else
            skin += "<PARAM_LINK from=\"p0\" to=\"a" + id + "\"/>";
        skin += "</MODEL>\n";
    }
    return skin + "<INVISIBLE_PARAM_BUTTON param_id=\"p0\" width=\"20\" height=\"20\"/></SKIN>\n";
}

/// Opens and closes the skin once an iteration; N is `size`. A skin whose
/// model is `refused` is measured to its refusal.
void OpenAndClose(benchmark::State& state, const std::string& skin, int size, bool refused = false)
{
    const CSkinFolder folder(skin);
    CHostWindow host;
    auto window = std::make_unique<Orvex::SkinEngine::CGUISkinWindow>();
    window->SetShowParsingReport(false);
    for (auto _ : state)
    {
        window->Create(host.Content(), folder.GetSkinPath().c_str(), true);
        if (!refused && !window->IsLoaded())
        {
            state.SkipWithError("the skin did not load");
            break;
        }
        window->Close();
    }
    state.SetComplexityN(size);
}

/// 1k, 4k and 16k elements, with a fit of the cost's growth: a quadratic
/// walk shows as soon as the sizes disagree with a line.
void GrowingSkins(benchmark::internal::Benchmark* sizes)
{
    sizes->Arg(1 << 10)->Arg(1 << 12)->Arg(1 << 14)->Unit(benchmark::kMillisecond)->Complexity();
}

void KnobsBoundToOneParameter(benchmark::State& state)
{
    const int knobs = static_cast<int>(state.range(0));
    OpenAndClose(state, MakeSkin(knobs), knobs);
}
BENCHMARK(KnobsBoundToOneParameter)->Apply(GrowingSkins);

void ChainedFormulaParameters(benchmark::State& state)
{
    const int formulas = static_cast<int>(state.range(0));
    OpenAndClose(state, MakeFormulaChain(formulas, false), formulas);
}
BENCHMARK(ChainedFormulaParameters)->Apply(GrowingSkins);

void ChainedFormulaParametersWrittenLastToFirst(benchmark::State& state)
{
    const int formulas = static_cast<int>(state.range(0));
    OpenAndClose(state, MakeFormulaChain(formulas, true), formulas);
}
BENCHMARK(ChainedFormulaParametersWrittenLastToFirst)->Apply(GrowingSkins);

void LatticeOfMeans(benchmark::State& state)
{
    const int layers = static_cast<int>(state.range(0));
    OpenAndClose(state, MakeMeanLattice(layers), layers);
}
BENCHMARK(LatticeOfMeans)->Arg(8)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond)->Complexity();

void FormulasIntoOneParameterManyLinksRead(benchmark::State& state)
{
    const int formulas = static_cast<int>(state.range(0));
    OpenAndClose(state, MakeFormulasIntoOneParameter(formulas), formulas);
}
BENCHMARK(FormulasIntoOneParameterManyLinksRead)
    ->Arg(128)
    ->Arg(512)
    ->Arg(2048)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void CompleteFormulaGroup(benchmark::State& state)
{
    const int formulas = static_cast<int>(state.range(0));
    OpenAndClose(state, MakeCompleteFormulaGroup(formulas), formulas);
}
BENCHMARK(CompleteFormulaGroup)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

void NegatedMeanGroup(benchmark::State& state)
{
    const int params = static_cast<int>(state.range(0));
    OpenAndClose(state, MakeNegatedMeanGroup(params), params);
}
BENCHMARK(NegatedMeanGroup)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

/// 1k, 2k and 4k sections, within the steps one change may take through a
/// chain of formulas across all of them.
void ManySections(benchmark::internal::Benchmark* sizes)
{
    sizes->Arg(1 << 10)->Arg(1 << 11)->Arg(1 << 12)->Unit(benchmark::kMillisecond)->Complexity();
}

/// Sections each hung on what the earlier ones declared: a section should
/// cost what it declares, not all that came before.
void ModelSectionsEachLinkedFromTheFirst(benchmark::State& state)
{
    const int sections = static_cast<int>(state.range(0));
    OpenAndClose(state, MakeModelSections(sections, false), sections);
}
BENCHMARK(ModelSectionsEachLinkedFromTheFirst)->Apply(ManySections);

void ModelSectionsEachAFormulaOfTheOneBefore(benchmark::State& state)
{
    const int sections = static_cast<int>(state.range(0));
    OpenAndClose(state, MakeModelSections(sections, true), sections);
}
BENCHMARK(ModelSectionsEachAFormulaOfTheOneBefore)->Apply(ManySections);

/// A refresh time for the whole model reaches the objects that refresh
/// themselves (the window's model thread here): a section should cost those,
/// not every object the sections before it declared.
void ModelSectionsEachSettingARefreshTime(benchmark::State& state)
{
    const int sections = static_cast<int>(state.range(0));
    OpenAndClose(state, MakeModelSections(sections, false, " refresh_time_ms=\"50\""), sections);
}
BENCHMARK(ModelSectionsEachSettingARefreshTime)->Apply(ManySections);

/// What a section of `MakeSectionShapes` declares, by shape: `k` numbers
/// it from 1; p0 and q0 are the first section's, and so is what
/// `FirstOfShape` declares.
std::string SectionOfShape(int shape, int k)
{
    const std::string n = std::to_string(k);
    const std::string a = "a" + n;
    const std::string param = "<PARAM id=\"" + a + "\" max=\"1e6\" persistent=\"true\"/>";
    const auto link = [](const std::string& from, const std::string& to, const std::string& more = "") {
        return "<PARAM_LINK from=\"" + from + "\" to=\"" + to + "\"" + more + "/>";
    };
    switch (shape)
    {
    case 0: // into an earlier parameter
        return param + link(a, "p0", " formula=\"x\"");
    case 1: // a cycle through it
        return param + link("p0", a) + link(a, "p0");
    case 2: // a second writer into the section before's parameter
        return param + link("p0", a) + (k > 1 ? link("q0", "a" + std::to_string(k - 1), " formula=\"x*2\"") : "");
    case 3: // a formula written into an earlier parameter
        return "<FORMULA_PARAM id=\"" + a + "\" formula=\"p0 + " + n + "\" max=\"1e6\"/>" + link(a, "q0");
    case 4: // a multiple link into an earlier parameter
        return param + link("p0", a) + "<PARAM_MULTI_LINK from=\"p0;" + a + "\" to=\"q0\" mux_function=\"mean\"/>";
    case 5: // a connection with it
        return param + "<PARAM_CONNECTION id1=\"p0\" id2=\"" + a + "\"/>";
    case 6: // a wedge: from an earlier parameter into an earlier one read by a link
        return "<PARAM id=\"x" + n + "\" max=\"1e6\"/>" + link("w", "x" + n) + link("x" + n, "z" + n);
    case 7: // a difference reading what an earlier formula writes
        return "<PARAM id=\"r" + n + "\" min=\"0\" max=\"1000000\" default=\"0\" persistent=\"true\"/>" +
               link("t" + n, "r" + n, " mode=\"diff\"");
    case 8: // a cycle joining two earlier groups
        return link("y" + n, "x" + n, " formula=\"x*0.5\"");
    case 9: // one more writer of a parameter whose readers come first
        return link("p0", "H", " formula=\"x+" + n + "\"");
    case 10: // an empty collection beside a difference reading an earlier formula's target
        return "<COLLECTION id=\"cc" + n + "\" count=\"0\"><PARAM id=\"$item_id$.p\" max=\"1\"/></COLLECTION>" +
               SectionOfShape(7, k);
    case 11: // the same difference, written by what the next section declares
        return SectionOfShape(7, k) + "<PARAM id=\"g" + n + "\" max=\"1e6\"/>" +
               link("g" + std::to_string(k + 1), "r" + n);
    case 12: // shape 10 and a link into what nobody declares
        return SectionOfShape(10, k) + link("p0", "nobody" + n);
    case 14: // an empty collection, a FOREACH over it and four wedges from a into the first section's
             // parameters
    {
        const std::string collection = "cc" + n;
        std::string section = "<COLLECTION id=\"" + collection + R"(" count="0" persistent="true">)" +
                              R"(<PARAM id="$item_id$.p" max="1"/></COLLECTION>)";
        section += "<FOREACH id=\"e" + n + "\" collection_id=\"" + collection + "\">" +
                   R"(<PARAM id="$item_id$.q" max="1e6"/></FOREACH>)";
        for (int wedge = 0; wedge < 4; ++wedge)
        {
            const std::string w = "w" + n + "_" + std::to_string(wedge);
            section += "<PARAM id=\"" + w + "\" max=\"1e6\"/>" + link("a", w) +
                       link(w, "z" + n + "_" + std::to_string(wedge));
        }
        return section;
    }
    default: // shape 10, in a section that sets a refresh time for the model
        return SectionOfShape(10, k);
    }
}

/// What the first section declares for `sections` sections of `shape`
/// besides p0 and q0.
std::string FirstOfShape(int shape, int sections)
{
    const auto repeat = [](int count, const std::string& body) {
        return "<REPEAT count=\"" + std::to_string(count) + "\" start=\"1\">" + body + "</REPEAT>";
    };
    switch (shape)
    {
    case 6:
        return R"(<PARAM id="w" max="1e6"/><PARAM_LINK from="p0" to="w"/>)" +
               repeat(sections, R"(<PARAM id="z$index$" max="1e6"/><PARAM id="s$index$" max="1e6"/>)"
                                R"(<PARAM_LINK from="z$index$" to="s$index$" formula="x+1"/>)");
    case 11:
        return R"(<COLLECTION id="cc" count="2"><PARAM id="$item_id$.p" max="1"/></COLLECTION>)" +
               FirstOfShape(7, sections);
    case 7:
    case 10:
    case 12:
    case 13:
        return repeat(sections, R"(<FORMULA_PARAM id="f$index$" formula="p0*2" min="0" max="1e7"/>)"
                                R"(<PARAM id="t$index$" min="0" max="1000000" default="0" persistent="true"/>)"
                                R"(<PARAM_LINK from="f$index$" to="t$index$"/>)");
    case 8:
        return repeat(
            sections,
            R"(<PARAM id="x$index$" max="1e6"/><PARAM id="y$index$" max="1e6"/>)"
            R"(<PARAM_LINK from="p0" to="x$index$"/><PARAM_LINK from="x$index$" to="y$index$" formula="x*0.5"/>)");
    case 14:
    {
        // From some 1,370 sections on, the wedges from a make one change of
        // it pass the step bound.
        std::string targets;
        for (int wedge = 0; wedge < 4; ++wedge)
        {
            const std::string z = "z$index$_" + std::to_string(wedge);
            const std::string r = "r$index$_" + std::to_string(wedge);
            targets += "<PARAM id=\"" + z + R"(" max="1e6"/>)";
            targets += "<PARAM id=\"" + r + R"(" max="1e6"/>)";
            targets += "<PARAM_LINK from=\"" + z + "\" to=\"" + r + R"(" formula="x+1"/>)";
        }
        return R"(<PARAM id="a" max="1e6"/><PARAM_LINK from="p0" to="a"/>)" +
               repeat(6006, R"(<FORMULA_PARAM id="f$index$" formula="p0*2" min="0" max="1e7"/>)"
                            R"(<PARAM id="t$index$" min="0" max="1000000" default="0" persistent="true"/>)"
                            R"(<PARAM_LINK from="f$index$" to="t$index$"/>)"
                            R"(<PARAM id="x$index$" max="1e6"/><PARAM id="y$index$" max="1e6"/>)"
                            R"(<PARAM_LINK from="p0" to="x$index$"/>)"
                            R"(<PARAM_LINK from="x$index$" to="y$index$" formula="x*0.5"/>)") +
               repeat(sections, targets);
    }
    case 9:
        return std::string(R"(<PARAM id="H" max="1e9"/>)") +
               repeat(20, R"(<PARAM id="r$index$" max="1e9" persistent="true"/>)"
                          R"(<PARAM_LINK from="H" to="r$index$"/>)");
    default:
        return "";
    }
}

/// The skin: p0 and q0, then `sections` sections of `shape`, each a MODEL
/// section of its own or, with `together`, all in the first; a button on p0.
std::string MakeSectionShapes(int shape, int sections, bool together)
{
    const std::string first = "<PARAM id=\"p0\" max=\"1e6\" default=\"5\" type=\"integer\" persistent=\"true\"/>"
                              "<PARAM id=\"q0\" max=\"1e6\" persistent=\"true\"/>";
    const std::string next = shape == 13 ? "</MODEL>\n<MODEL refresh_time_ms=\"50\">" : "</MODEL>\n<MODEL>";
    std::string skin = "<SKIN><MODEL>" + first + FirstOfShape(shape, sections);
    for (int k = 1; k <= sections; ++k)
        skin += (together ? "" : next) + SectionOfShape(shape, k);
    return skin + "</MODEL><INVISIBLE_PARAM_BUTTON param_id=\"p0\" width=\"20\" height=\"20\"/></SKIN>\n";
}

/// Sections that write into, cycle through or connect with what the first
/// declared, and those that move what it placed (a wedge between its
/// objects, a difference reading its formulas' targets, cycles joining its
/// groups, writers of a parameter whose changes pass the steps one change may
/// take), sections that build collections beside such a difference, also
/// each setting a refresh time (shape 13), and sections naming what the next
/// declares or what nobody does, which the model refuses (shapes 11 and 12),
/// against the same declarations in one section: each of 1k, 2k and 4k
/// sections should cost about what one section holding them does. So should
/// sections that build collections beside wedges into a wiring whose one
/// change passes the step bound (shape 14, at 1,000 to 2,000 sections).
void ModelSectionShapes(benchmark::State& state)
{
    const int shape = static_cast<int>(state.range(0));
    const int sections = static_cast<int>(state.range(1));
    OpenAndClose(state, MakeSectionShapes(shape, sections, state.range(2) != 0), sections,
                 shape == 11 || shape == 12);
}
BENCHMARK(ModelSectionShapes)
    ->ArgNames({"shape", "sections", "together"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {1 << 10, 1 << 11, 1 << 12}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ModelSectionShapes)
    ->ArgNames({"shape", "sections", "together"})
    ->ArgsProduct({{14}, {1000, 1500, 2000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void FormulaLatticeWrittenLastLevelFirst(benchmark::State& state)
{
    const int levels = static_cast<int>(state.range(0));
    OpenAndClose(state, MakeFormulaLattice(levels), levels);
}
BENCHMARK(FormulaLatticeWrittenLastLevelFirst)->Arg(24)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);

} // namespace
