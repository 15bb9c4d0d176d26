# The Debian package, built by "cpack" in the build folder:
# medcalc_<version>_<arch>.deb. The libraries it needs are found by
# dpkg-shlibdeps; the fonts and the Qt platform plugins are loaded at run
# time and named here, and xdg-open opens the help and the web site.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME medcalc)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "medical calculator: BMI, neutrophils, HOMA, Maddrey, Child-Pugh, MELD")
set(CPACK_PACKAGE_DESCRIPTION
  "A desktop calculator for clinicians with a Russian interface: body-mass index,\n\
neutrophil count, HOMA index, Maddrey discriminant function, Child-Turcotte-Pugh\n\
and MELD scores, and the same calculations on the command line (medcalc-cli).")
set(CPACK_PACKAGE_CONTACT "Medcalc developers <medcalc@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${MEDCALC_WEB_SITE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-wine, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
