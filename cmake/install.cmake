# The program finds "share/storeys" from its own place, so the installation can be put anywhere.
install(TARGETS storeys DESTINATION bin)
install(DIRECTORY assets/ DESTINATION share/storeys PATTERN tables EXCLUDE PATTERN README.md EXCLUDE)
install(FILES ${packed_tables} DESTINATION share/storeys)
install(FILES cmake/storeys.desktop DESTINATION share/applications)
install(FILES assets/art/logo/app_icon.svg DESTINATION share/icons/hicolor/scalable/apps RENAME storeys.svg)
