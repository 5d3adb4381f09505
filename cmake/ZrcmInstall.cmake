# What `cmake --install` gives. The installed tree refers to itself by relative paths, so it can be moved.

include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

install(TARGETS zrcm EXPORT zrcm INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS zrcm-pack)
install(DIRECTORY include/ TYPE INCLUDE)
install(DIRECTORY definitions DESTINATION ${CMAKE_INSTALL_DATADIR}/zrcm)

block()
    # The library brings no dependencies, so the exported target is all that the package needs.
    set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/zrcm)
    install(EXPORT zrcm NAMESPACE zrcm:: FILE zrcmConfig.cmake DESTINATION ${package_dir})
    write_basic_package_version_file(zrcmConfigVersion.cmake COMPATIBILITY SameMajorVersion)
    install(FILES ${PROJECT_BINARY_DIR}/zrcmConfigVersion.cmake DESTINATION ${package_dir})

    file(RELATIVE_PATH include_dir ${CMAKE_INSTALL_FULL_LIBDIR} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
    configure_file(${CMAKE_CURRENT_LIST_DIR}/zrcm.pc.in zrcm.pc @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/zrcm.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endblock()
