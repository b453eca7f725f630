b1 = 5
b2 = b1 * 10 + 3 - bit3 &/ bpins
w1 = 300
porta = b2 // 7
loop: sleep 1
bit9 = adir2
end
