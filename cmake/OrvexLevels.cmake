# The levels of the tree, bottom-up: every target of the build sits on one
# level, and links only targets of its own level or of the levels below it.
# Within a level the targets link one another as their CMake links say.
#
#   orvex_level(<subsystem> [TRANSITIVE] [TARGETS <target>...] [FOLDERS <folder>...])
#
# TARGETS names the level's targets; FOLDERS (relative to the source root)
# takes in every target defined in their CMake files, so that a new test
# program needs no line here. A target's sources include only headers of the
# targets it links itself; TRANSITIVE lets them include what they reach through
# those links too. A new target goes onto its level's line.
#
#   orvex_lane(<lane> TARGETS <target>... FORBIDS <target>...)
#
# A lane holds targets to a rule the levels cannot say: none of them may reach
# a FORBIDS target through any chain of links, though the levels would allow it.
#
# The layer check (OrvexLayerCheck.cmake) judges the tree against this list,
# and the layout tables of README.md and Docs/ARCHITECTURE.md are written from
# it (scripts/layout-table).

orvex_level("System libraries"
    TARGETS orvex_cairo_headers orvex_pixman_headers orvex_fontconfig_headers orvex_shaping_headers
        orvex_jpeg_headers orvex_pixbuf_headers orvex_opengl_headers orvex_x11_headers)
orvex_level("Platform" TARGETS orvex_platform_files)
orvex_level("Platform" TARGETS orvex_platform)
orvex_level("Platform" TARGETS orvex_platform_loading)
orvex_level("Platform" TARGETS orvex_platform_drawing)
orvex_level("Platform" TARGETS orvex_platform_regions)
orvex_level("Platform" TARGETS orvex_platform_text)
orvex_level("Platform" TARGETS orvex_platform_leak_rules)
orvex_level("Platform" TARGETS orvex_platform_images)
orvex_level("Platform" TARGETS orvex_platform_objects)
orvex_level("Platform" TARGETS orvex_platform_runloops)
orvex_level("Platform" TARGETS orvex_platform_events)
orvex_level("Platform" TARGETS orvex_platform_views)
orvex_level("Platform" TARGETS orvex_platform_presenter)
orvex_level("Platform" TARGETS orvex_platform_windows)
orvex_level("Platform" TARGETS orvex_platform_cursors)
orvex_level("Platform" TARGETS orvex_platform_colors)
orvex_level("Platform" TARGETS orvex_platform_controls)
orvex_level("Platform" TARGETS orvex_platform_alerts)
orvex_level("Platform" TARGETS orvex_platform_panels)
orvex_level("Platform" TARGETS orvex_platform_workspace)
orvex_level("Platform" TARGETS orvex_platform_menus)
orvex_level("Platform" TARGETS orvex_platform_tooltips)
orvex_level("Platform" TARGETS orvex_platform_hostwindows)
orvex_level("Platform" TARGETS orvex_platform_opengl)
orvex_level("Core" TARGETS orvex_core)
orvex_level("Math" TARGETS orvex_math)
# The drawable-graphics interface sits under the data model, which holds
# images through it; the rest of the graphics stands on the data model.
orvex_level("Graphics" TARGETS orvex_graphics_interfaces)
orvex_level("Data model" TARGETS orvex_datamodel)
orvex_level("Graphics" TARGETS orvex_graphics)
# The 3-D plot objects read their data through the data model's viewers and
# draw with the platform's OpenGL service; the OpenGL widgets show them.
orvex_level("Graphics" TARGETS orvex_graphics_3d)
orvex_level("Layout" TARGETS orvex_layout)
orvex_level("GUI" TARGETS orvex_gui)
orvex_level("GUI" TARGETS orvex_gui_lightwidgets)
orvex_level("GUI" TARGETS orvex_gui_layoutcells)
orvex_level("GUI" TARGETS orvex_gui_opengl)
orvex_level("Skin widgets" TARGETS orvex_guiwidgets)
orvex_level("Skin engine" TARGETS orvex_skinengine)
orvex_level("DSP" TARGETS orvex_dsp)
orvex_level("Equaliser" TARGETS quillon_eq)
orvex_level("Plug-in" TARGETS orvex_plugin)
orvex_level("Plug-in" TARGETS orvex_plugin_model)
orvex_level("Plug-in" TARGETS orvex_plugin_settings)
orvex_level("Plug-in" TARGETS orvex_plugin_editor)
orvex_level("Host SDK" TARGETS rtas_hostsdk_interface)
orvex_level("Host SDK" TARGETS rtas_hostsdk rtas_host)
orvex_level("Host adapter" TARGETS rtas_adapter)
orvex_level("Product" TARGETS ZuroravoQuillon)
orvex_level("Tools" TARGETS orvex_realtime_calls skinart zqmanual_pages zqmanual)
orvex_level("Tools" TARGETS zqhost_host zqhost_info zqhost_process zqhost_pluginwindow zqhost_validate zqhost_editor)
orvex_level("Tools" TARGETS zqhost)
# A test program names the subsystems it tests and reaches what they stand on.
orvex_level("Tests" TRANSITIVE FOLDERS Tests Bench Fuzz)

# The audio lane: what a host loads to process sound. It maps no desktop
# library and builds no skin until a host opens the editor, so the DSP, the
# equaliser and the plug-in core reach neither the widget toolkit, the skins
# nor the desktop services. The host adapter carries the host's view and the
# window around it, so it reaches the toolkit and the desktop, never a skin;
# the product's module holds the editor too and is on no lane.
orvex_lane("audio" TARGETS orvex_dsp quillon_eq orvex_plugin
    FORBIDS orvex_graphics orvex_graphics_3d orvex_layout
        orvex_gui orvex_gui_lightwidgets orvex_gui_layoutcells orvex_gui_opengl orvex_guiwidgets orvex_skinengine
        orvex_plugin_model orvex_plugin_settings orvex_plugin_editor
        orvex_platform_loading orvex_platform_drawing orvex_platform_regions orvex_platform_text
        orvex_platform_images orvex_platform_objects orvex_platform_runloops orvex_platform_events
        orvex_platform_views orvex_platform_presenter orvex_platform_windows orvex_platform_cursors
        orvex_platform_colors orvex_platform_controls orvex_platform_alerts orvex_platform_panels
        orvex_platform_workspace orvex_platform_menus orvex_platform_tooltips orvex_platform_hostwindows
        orvex_platform_opengl)
orvex_lane("audio" TARGETS rtas_adapter
    FORBIDS orvex_guiwidgets orvex_skinengine orvex_plugin_model orvex_plugin_settings orvex_plugin_editor)
