file(REMOVE_RECURSE
  "CMakeFiles/dialogs_phonebook_test_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/dialogs_phonebook_test_autogen.dir/ParseCache.txt"
  "dialogs_phonebook_test_autogen"
  "CMakeFiles/dialogs_phonebook_test.dir/PhoneBookDlgTest.cpp.o"
  "CMakeFiles/dialogs_phonebook_test.dir/PhoneBookDlgTest.cpp.o.d"
  "CMakeFiles/dialogs_phonebook_test.dir/dialogs_phonebook_test_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/dialogs_phonebook_test.dir/dialogs_phonebook_test_autogen/mocs_compilation.cpp.o.d"
  "dialogs_phonebook_test"
  "dialogs_phonebook_test.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/dialogs_phonebook_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
