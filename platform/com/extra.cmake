# platform/com: generated D-Bus glue, the session services' activation files and the test bus.
set(_com_dir ${CMAKE_CURRENT_LIST_DIR})

# The window ping that the library serves, and typed client proxies of the three interfaces.
qt_add_dbus_adaptor(_com_generated ${_com_dir}/vurloWizard.Window.xml
    platform/com/WindowTokens.h WindowTokens windowTokensAdaptor WindowTokensAdaptor)
qt_add_dbus_interface(_com_generated ${_com_dir}/vurloWizard.Window.xml vurloWindowInterface)
qt_add_dbus_interface(_com_generated ${_com_dir}/crashCheck.vurloCrashCheck.xml crashCheckInterface)
qt_add_dbus_interface(_com_generated ${_com_dir}/VurloHelp.cHelp.xml cHelpInterface)
target_sources(vurloPlatform PRIVATE ${_com_generated})
target_include_directories(vurloPlatform PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_BINARY_DIR}>)

# The interface files, for the programs that generate their adaptors from them.
set(VURLO_COM_INTERFACE_DIR ${_com_dir} CACHE INTERNAL "Folder of the D-Bus interface files")

# Test bus: a private session bus whose only activatable services are this build tree's programs.
set(VURLO_TEST_SERVICE_DIR ${PROJECT_BINARY_DIR}/test-services CACHE INTERNAL "Service folder of the test bus")
set(VURLO_TEST_BUS_CONFIG ${PROJECT_BINARY_DIR}/test-session-bus.conf CACHE INTERNAL "Configuration of the test bus")
configure_file(${_com_dir}/test-session-bus.conf.in ${VURLO_TEST_BUS_CONFIG} @ONLY)

# vurlo_add_session_service(<target> <bus name> [TEST_ARGS args...] [RUN_ARGS args...]): installs
# the program into libexec/vurlo and its activation file into the session bus's service folder, and
# writes two activation files that start it from the build tree: one for the test bus, with
# TEST_ARGS, and one for the run bus of scripts/run, with RUN_ARGS.
function(vurlo_add_session_service target bus_name)
    cmake_parse_arguments(ARG "" "" "TEST_ARGS;RUN_ARGS" ${ARGN})
    install(TARGETS ${target} RUNTIME DESTINATION ${VURLO_LIBEXEC_INSTALL_DIR})
    vurlo_install_dir(_libexecdir ${VURLO_LIBEXEC_INSTALL_DIR})
    vurlo_install_generated(${bus_name}.service ${CMAKE_INSTALL_DATADIR}/dbus-1/services
        "[D-BUS Service]\nName=${bus_name}\nExec=\"${_libexecdir}/$<TARGET_FILE_NAME:${target}>\"\n")
    foreach(_bus TEST RUN)
        set(_args "")
        foreach(_arg IN LISTS ARG_${_bus}_ARGS)
            string(APPEND _args " \"${_arg}\"")
        endforeach()
        file(GENERATE OUTPUT ${VURLO_${_bus}_SERVICE_DIR}/${bus_name}.service CONTENT
            "[D-BUS Service]\nName=${bus_name}\nExec=\"$<TARGET_FILE:${target}>\"${_args}\n")
    endforeach()
endfunction()
