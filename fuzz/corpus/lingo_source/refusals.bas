serout ("a""b")
b0 = $1FFFF
"unterminated
rem x
